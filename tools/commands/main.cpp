// tarncmds: writes the monitor's instruction table.
//   tarncmds FILE

#include <iostream>

#include "machine/file_replacement.h"
#include "tools/commands/commands_text.h"

// Exits with 2 for a wrong argument count, 1 when the table cannot be written and 0 after success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tarncmds FILE\n";
        return 2;
    }
    if (!mmix::SaveReplacing(argv[1], commands::CommandsText())) {
        std::cerr << argv[1] << ": cannot write the file\n";
        return 1;
    }
    return 0;
}
