#pragma once
// The command line of quern.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quern {

inline constexpr const char* Usage =
    "usage: quern [--max-steps N]\n"
    "The console monitor of the educational MMIX computer model: it loads code files\n"
    "and shows, edits, traces and runs them by one-letter directives typed at its\n"
    "prompt (the directive \"help\" lists them). \"ROM.cod\" and \"commands.txt\" are\n"
    "read from the current folder, else from the folder of quern, else from\n"
    "../share/tarn relative to it.\n"
    "  --max-steps N    stop G and T after N instructions (default: no limit)\n"
    "  --help           show this text\n"
    "  --version        print the version and exit\n"
    "Keys and lines may come from a pipe or a file. The monitor ends with Q, at the\n"
    "end of its input, or on a terminal with Ctrl-D on an empty directive line.\n"
    "With NO_COLOR set it writes no colours.\n"
    "exit status: 0 success, 1 \"commands.txt\" missing, 2 a usage error\n";

struct ProgramOptions {
    std::optional<uint64_t> stepLimit;
    bool help = false;
};

// Parses the arguments after the program name; on a usage error returns
// nothing and leaves its one-line text in `error`.
std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error);

}  // namespace quern
