// tarncmds: writes the monitor's instruction table.
//   tarncmds FILE

#include <fstream>
#include <iostream>

#include "machine/file_replacement.h"
#include "tools/commands/commands_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarncmds FILE\n";
        return 2;
    }
    const bool written = mmix::SaveReplacing(argv[1], [](const std::filesystem::path& path) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << commands::CommandsText();
        out.close();
        return static_cast<bool>(out);
    });
    if (!written) {
        std::cerr << argv[1] << ": cannot write the file\n";
        return 1;
    }
    return 0;
}
