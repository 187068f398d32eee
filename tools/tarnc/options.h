/*
 * Defines what the command line can ask for and the help text that describes it. ParseOptions
 * fills one Options value, and the program then picks the command from it and passes it on as
 * const. All commands share the one struct: a field that does not belong to the chosen command
 * keeps its default, because the parser refuses its option. An optional path that is empty means
 * that its output was not asked for, or, for the data folder, that it has to be searched for.
 */
#pragma once
// The command line of tarnc.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "compiler/compile_result.h"

namespace tarnc {

// Printed unchanged for --help. The option names and defaults in it are written out by hand, so a
// change to the tables in options.cpp or to a default in Options has to be repeated here.
inline constexpr const char* Usage =
    "usage: tarnc [OPTIONS] FILE\n"
    "       tarnc test [OPTIONS] PROGRAM CASES...\n"
    "       tarnc grade [OPTIONS] SUBMISSIONS CASES...\n"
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
    "  --listing        print the listing: each statement with its line number,\n"
    "                   followed by its rows of the code table\n"
    "  --listing-file OUT\n"
    "                   write the listing (as \"Save listing...\")\n"
    "  --asm OUT        write the assembler listing (as \"Save assembler...\")\n"
    "  --cod OUT        write the code file (as \"Save MMIX code...\")\n"
    "  --run            run the compiled program from address 0\n"
    "  --profile        with --run: after the run, the instructions each statement\n"
    "                   executed, then those of the library and the ROM routines\n"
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
    "failed write of standard output or standard error\n"
    "\n"
    "tarnc test runs PROGRAM on each case and prints a table of the results. A\n"
    "case is NAME.in, the run's input, with NAME.out, its expected output, beside\n"
    "it; a folder in CASES stands for all its pairs. Exit status: 0 every case\n"
    "passed, 1 PROGRAM does not compile, 2 a case failed, 3 a usage or file error.\n"
    "  --junit FILE     write a JUnit XML report\n"
    "  --json FILE      write a JSON report\n"
    "  --exact          compare outputs byte for byte (by default a CR before a\n"
    "                   line end, blanks at the ends of lines and empty lines at\n"
    "                   the end do not count)\n"
    "\n"
    "tarnc grade runs every .pas and .trn file of the folder SUBMISSIONS on every\n"
    "case, each run with the step limit, and prints a line per submission.\n"
    "  --csv FILE       write a CSV file with a row per submission\n"
    "  --jobs N         grade N submissions at a time (default: the number of cores)\n"
    "\n"
    "The compiler options, --marked, --max-steps, --echo (the input in the output,\n"
    "as the display screen shows it) and --data work with test and grade too, and\n"
    "--exact with grade. A first argument test or grade is always the command: to\n"
    "compile a file named test, write ./test.\n";

// FILE that stands for standard input.
inline constexpr const char* StandardInputName = "-";

// What the command line asks for: its first argument "test" or "grade"
// names a command, anything else is the compilation of FILE.
enum class Command { CompileFile, Test, Grade };

// The initial values are the defaults of the command line, since the parser writes only the fields
// whose options it meets.
struct Options {
    Command command = Command::CompileFile;
    pascal::CompilerOptions compiler;
    bool table = false;
    // Chooses the marked form of a compile error over the form with a caret; accepted by all
    // commands.
    bool marked = false;
    bool listing = false;
    // Independent of `listing`: either, both or neither may be set, and both outputs come from the
    // same text.
    std::optional<std::filesystem::path> listingFile;
    std::optional<std::filesystem::path> asmFile;
    // Written after a successful compilation and before any run, like the listing and assembler
    // files.
    std::optional<std::filesystem::path> codFile;
    // Required by `profile` and `traceFile`; the parser refuses those two without it.
    bool run = false;
    bool profile = false;
    // Counts instructions, not time, so a program that loops stops at the same point on every
    // machine. It holds for each single run of test and grade.
    uint64_t maxSteps = 100000000;
    bool echo = false;
    // The name "-" stands for standard error here, whereas for `source` it stands for standard
    // input.
    std::optional<std::filesystem::path> traceFile;
    // Limits the lines of the trace, not the run, which goes on after the trace has stopped. The
    // parser accepts the option only together with --trace.
    uint64_t traceLimit = 1000000;
    // When empty, Main looks for a folder that holds lib.cod, starting from the folder of the
    // program. Either way both lib.cod and ROM.cod must be in it.
    std::optional<std::filesystem::path> dataFolder;
    // FILE; the PROGRAM of test; the SUBMISSIONS folder of grade.
    std::filesystem::path source;
    // When set, the parser has skipped the checks on operands, so `source` may be empty; test this
    // field before using the others.
    bool help = false;

    // test and grade
    std::vector<std::filesystem::path> cases;
    // Selects the comparison byte for byte; otherwise blanks at line ends and empty last lines are
    // ignored.
    bool exact = false;
    // Accepted by test only, as is the JSON file, while the CSV file belongs to grade. Both
    // reports of test can be asked for in one call.
    std::optional<std::filesystem::path> junitFile;
    std::optional<std::filesystem::path> jsonFile;
    std::optional<std::filesystem::path> csvFile;
    unsigned jobs = 0;  // 0: as many as the machine has cores
};

// Parses the arguments after the program name; on a usage error returns
// nothing and leaves its one-line text in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace tarnc
