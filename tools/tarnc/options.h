#pragma once
// The command line of tarnc.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_result.h"

namespace tarnc {

inline constexpr const char* Usage =
    "usage: tarnc [OPTIONS] FILE\n"
    "  FILE             the program text, UTF-8 or Latin-1; - reads it from standard\n"
    "                   input up to its end, so a run of it has no input (a read\n"
    "                   ends the run with \"end of input\")\n"
    "  --registers --nan-check --overflow-check --index-check --int64-to-integer\n"
    "                   the compiler options varInReg, CB1, CB2, CB3, CB4\n"
    "  --marked         write a compile error as the workbench marks it: the line\n"
    "                   up to the error, \"?\" and the character there (default: the\n"
    "                   line, a caret under the error and a hint when there is one)\n"
    "  --table          print the code table, rows 1 to the last, one line each:\n"
    "                   address, code, assembler, comment separated by tabs\n"
    "  --asm OUT        write the assembler listing (as \"Save assembler...\")\n"
    "  --cod OUT        write the code file (as \"Save MMIX code...\")\n"
    "  --run            run the compiled program from address 0\n"
    "  --max-steps N    stop a run after N instructions (default 100000000)\n"
    "  --echo           echo line input to standard output as the display screen does\n"
    "  --trace FILE     with --run: write one line per executed instruction to FILE\n"
    "                   (- for standard error): step, address, code, assembler text\n"
    "                   and what it changed\n"
    "  --trace-limit N  stop the trace after N lines (default 1000000)\n"
    "  --data DIR       folder of \"lib.cod\" and \"ROM.cod\" (default: the folder of tarnc,\n"
    "                   else ../share/tarn relative to it)\n"
    "  -h, --help       print this text\n"
    "  --version        print the version and exit\n"
    "text on standard output and error is in the encoding of FILE (UTF-8 for a\n"
    "plain ASCII file), and so is the run's input\n"
    "exit status: 0 success, 1 compile error, 2 a run stopped by a halt message or\n"
    "a failed run-time check (its message on stderr), 3 a usage or file error or a\n"
    "failed write of standard output or standard error\n";

// FILE that stands for standard input.
inline constexpr const char* StandardInputName = "-";

struct Options {
    pascal::CompilerOptions compiler;
    bool table = false;
    bool marked = false;
    std::optional<std::filesystem::path> asmFile;
    std::optional<std::filesystem::path> codFile;
    bool run = false;
    uint64_t maxSteps = 100000000;
    bool echo = false;
    std::optional<std::filesystem::path> traceFile;
    uint64_t traceLimit = 1000000;
    std::optional<std::filesystem::path> dataFolder;
    std::filesystem::path source;
    bool help = false;
};

// Parses the arguments after the program name; on a usage error returns
// nothing and leaves its one-line text in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace tarnc
