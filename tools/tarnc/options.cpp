/*
 * Turns the argument list into an Options value, or into a one-line error text. The tables say
 * which member an option sets and which commands accept it, and ParseOptions walks the arguments
 * once, looking each up in them. Words that match no option are collected as operands and counted
 * when the walk is over. Rules that tie options to each other are also checked at the end, so the
 * order of the options does not matter.
 */
#include "tools/tarnc/options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tarnc {

namespace {

// The commands an option belongs to.
enum CommandSet : unsigned {
    // Each command is one bit at the position of its enum value: 1, 2 and 4, so ForCases is 6.
    // ParseOptions builds the same bit for the current command and tests it against an option's
    // set.
    ForCompileFile = 1u << static_cast<unsigned>(Command::CompileFile),
    ForTest = 1u << static_cast<unsigned>(Command::Test),
    ForGrade = 1u << static_cast<unsigned>(Command::Grade),
    ForCases = ForTest | ForGrade,
    ForAll = ForCompileFile | ForTest | ForGrade,
};

// A member pointer ties the name to the field it sets, so a new switch needs a field in Options
// and a row in Flags but no new code in the parser.
struct Flag {
    const char* name;
    bool Options::*flag;
    unsigned commands;
};

// Has no command set, since the compiler options are accepted with every command.
struct CompilerFlag {
    const char* name;
    bool pascal::CompilerOptions::*flag;
};

// An option with a file name for its value.
struct FileOption {
    const char* name;
    std::optional<std::filesystem::path> Options::*file;
    unsigned commands;
};

// Has no member pointer: the fields differ in type and handling, so ParseOptions stores each count
// by comparing the name.
struct CountOption {
    const char* name;
    unsigned commands;
};

struct CommandName {
    const char* name;
    Command command;
};

constexpr Flag Flags[] = {
    {"--table", &Options::table, ForCompileFile},
    {"--marked", &Options::marked, ForAll},
    {"--listing", &Options::listing, ForCompileFile},
    {"--run", &Options::run, ForCompileFile},
    {"--profile", &Options::profile, ForCompileFile},
    {"--echo", &Options::echo, ForAll},
    {"--exact", &Options::exact, ForCases},
    {"--help", &Options::help, ForAll},
    {"-h", &Options::help, ForAll},
};

constexpr CompilerFlag CompilerFlags[] = {
    {"--registers", &pascal::CompilerOptions::varInReg},
    {"--nan-check", &pascal::CompilerOptions::CB1},
    {"--overflow-check", &pascal::CompilerOptions::CB2},
    {"--index-check", &pascal::CompilerOptions::CB3},
    {"--int64-to-integer", &pascal::CompilerOptions::CB4},
};

constexpr FileOption FileOptions[] = {
    {"--listing-file", &Options::listingFile, ForCompileFile},
    {"--asm", &Options::asmFile, ForCompileFile},
    {"--cod", &Options::codFile, ForCompileFile},
    {"--data", &Options::dataFolder, ForAll},
    {"--junit", &Options::junitFile, ForTest},
    {"--json", &Options::jsonFile, ForTest},
    {"--csv", &Options::csvFile, ForGrade},
    {"--trace", &Options::traceFile, ForCompileFile},
};

// The names of the counts are constants because both the table and the comparisons in ParseOptions
// use them.
constexpr const char* MaxSteps = "--max-steps";
constexpr const char* Jobs = "--jobs";
constexpr const char* TraceLimit = "--trace-limit";
constexpr CountOption CountOptions[] = {
    {MaxSteps, ForAll}, {Jobs, ForGrade}, {TraceLimit, ForCompileFile}};

// Compiling a file has no word of its own; it is what remains when the first argument is neither
// of these.
constexpr CommandName Commands[] = {{"test", Command::Test}, {"grade", Command::Grade}};

// The whole text must be digits. "12x" stops short of the end, "-1" is refused because the type is
// unsigned, and a number above 64 bits is reported as out of range.
bool ParseCount(const std::string& text, uint64_t& value) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && !text.empty();
}

const char* CommandWords(Command command) {
    switch (command) {
        case Command::CompileFile: break;
        case Command::Test: return "tarnc test";
        case Command::Grade: return "tarnc grade";
    }
    return "tarnc FILE";
}

// What the words after the options are, by command.
struct Operands {
    const char* missing;  // the usage error when there are too few
    size_t minimum;
    size_t maximum;
};

// SIZE_MAX stands for no upper limit, so only the compilation of a file can have too many
// operands.
Operands OperandsOf(Command command) {
    switch (command) {
        case Command::CompileFile: break;
        case Command::Test: return {"tarnc test needs PROGRAM and CASES", 2, SIZE_MAX};
        case Command::Grade: return {"tarnc grade needs SUBMISSIONS and CASES", 2, SIZE_MAX};
    }
    return {"no FILE given", 1, 1};
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    size_t first = 0;
    // Only the first argument is compared, so "tarnc --echo test" compiles a file named test.
    for (const CommandName& c : Commands) {
        if (!args.empty() && args[0] == c.name) {
            options.command = c.command;
            first = 1;
        }
    }
    const unsigned command = 1u << static_cast<unsigned>(options.command);
    // Lets a usage error be left in `error` and returned in a single statement; the nullopt
    // converts to the empty result.
    auto refuse = [&](std::string text) {
        error = std::move(text);
        return std::nullopt;
    };
    auto misplaced = [&](const std::string& arg) {
        return refuse("option " + arg + " does not belong to " + CommandWords(options.command) +
                      " (tarnc --help shows the usage)");
    };

    std::vector<std::string> operands;
    bool traceLimitGiven = false;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool matched = false;
        for (const Flag& f : Flags) {
            if (arg != f.name) continue;
            // A known option used with the wrong command gets its own message here, instead of
            // falling through to "unknown option".
            if (!(f.commands & command)) return misplaced(arg);
            options.*f.flag = matched = true;
        }
        for (const CompilerFlag& f : CompilerFlags) {
            if (arg == f.name) options.compiler.*f.flag = matched = true;
        }
        if (matched) continue;

        const FileOption* file = nullptr;
        for (const FileOption& f : FileOptions)
            if (arg == f.name) file = &f;
        const CountOption* count = nullptr;
        for (const CountOption& c : CountOptions)
            if (arg == c.name) count = &c;
        if (file || count) {
            if (!((file ? file->commands : count->commands) & command)) return misplaced(arg);
            // An empty name is refused here: later it would fail with a message
            // that names nothing.
            if (i + 1 >= args.size() || args[i + 1].empty())
                return refuse("option " + arg + " needs a value");
            // Moving the index takes the value out of the walk, so it may begin with a dash: in
            // "--trace -" the dash is the file name and not an operand.
            const std::string& value = args[++i];
            if (file) {
                options.*file->file = value;
                continue;
            }
            uint64_t number = 0;
            // Zero is refused for --jobs alone, because a stored 0 means the number of cores;
            // --max-steps 0 is accepted.
            if (!ParseCount(value, number) || (arg == Jobs && number == 0))
                return refuse(arg + " needs a whole number" + (arg == Jobs ? " above 0" : "") +
                              ", not \"" + value + "\"");
            if (arg == MaxSteps) options.maxSteps = number;
            // The cap is applied to the 64-bit number before the cast. Without it, 4294967296
            // would become 0 in a 32-bit unsigned and so mean the number of cores.
            if (arg == Jobs) options.jobs = static_cast<unsigned>(std::min<uint64_t>(number, 1024));
            if (arg == TraceLimit) {
                options.traceLimit = number;
                // The limit has a default, so its value cannot tell whether the option was given;
                // the check at the end needs this flag.
                traceLimitGiven = true;
            }
            continue;
        }
        // A dash alone is let through as an operand, since it is the name of standard input.
        if (arg.size() > 1 && arg[0] == '-')
            return refuse("unknown option " + arg + " (tarnc --help shows the usage)");
        if (arg.empty()) return refuse("an empty file name (tarnc --help shows the usage)");
        operands.push_back(arg);
    }

    // Help needs no operands, so it returns before they are counted. An unknown or misplaced
    // option anywhere on the line has been refused by then.
    if (options.help) return options;
    const Operands wanted = OperandsOf(options.command);
    if (operands.size() < wanted.minimum)
        return refuse(std::string(wanted.missing) + " (tarnc --help shows the usage)");
    // The message may use operands[1]: the only limit that can be exceeded is 1, so there are at
    // least two.
    if (operands.size() > wanted.maximum)
        return refuse("only one FILE can be compiled, got " + operands[1] + " too");
    options.source = operands[0];
    // The first operand is the source for every command. What follows is the list of cases, which
    // stays empty when a file is compiled.
    options.cases.assign(operands.begin() + 1, operands.end());
    if (options.profile && !options.run) return refuse("--profile needs --run");
    if (options.traceFile && !options.run) return refuse("--trace needs --run");
    if (traceLimitGiven && !options.traceFile) return refuse("--trace-limit needs --trace");
    return options;
}

}  // namespace tarnc
