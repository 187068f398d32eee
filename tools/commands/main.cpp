// tarncmds: writes the monitor's instruction table.
//   tarncmds FILE

#include <fstream>
#include <iostream>

#include "tools/commands/commands_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarncmds FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << commands::CommandsText();
    out.close();
    if (!out) {
        std::cerr << argv[1] << ": cannot write the file\n";
        return 1;
    }
    return 0;
}
