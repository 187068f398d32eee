#include "tools/tarnc/options.h"

#include <charconv>

namespace tarnc {

namespace {

struct Flag {
    const char* name;
    bool Options::*flag;
};

struct CompilerFlag {
    const char* name;
    bool pascal::CompilerOptions::*flag;
};

constexpr Flag Flags[] = {
    {"--table", &Options::table},
    {"--marked", &Options::marked},
    {"--run", &Options::run},
    {"--echo", &Options::echo},
    {"--help", &Options::help},
    {"-h", &Options::help},
};

constexpr CompilerFlag CompilerFlags[] = {
    {"--registers", &pascal::CompilerOptions::varInReg},
    {"--nan-check", &pascal::CompilerOptions::CB1},
    {"--overflow-check", &pascal::CompilerOptions::CB2},
    {"--index-check", &pascal::CompilerOptions::CB3},
    {"--int64-to-integer", &pascal::CompilerOptions::CB4},
};

bool ParseCount(const std::string& text, uint64_t& value) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    bool haveSource = false;
    bool traceLimitGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        bool matched = false;
        for (const Flag& f : Flags) {
            if (arg == f.name) options.*f.flag = matched = true;
        }
        for (const CompilerFlag& f : CompilerFlags) {
            if (arg == f.name) options.compiler.*f.flag = matched = true;
        }
        if (matched) continue;

        bool takesValue = arg == "--asm" || arg == "--cod" || arg == "--max-steps" ||
                          arg == "--data" || arg == "--trace" || arg == "--trace-limit";
        if (takesValue) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return std::nullopt;
            }
            const std::string& value = args[++i];
            if (arg == "--asm") options.asmFile = value;
            if (arg == "--cod") options.codFile = value;
            if (arg == "--data") options.dataFolder = value;
            if (arg == "--trace") options.traceFile = value;
            for (auto [name, count] : {std::pair{"--max-steps", &options.maxSteps},
                                       std::pair{"--trace-limit", &options.traceLimit}}) {
                if (arg == name && !ParseCount(value, *count)) {
                    error = arg + " needs a whole number, not \"" + value + "\"";
                    return std::nullopt;
                }
            }
            traceLimitGiven = traceLimitGiven || arg == "--trace-limit";
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg + " (tarnc --help shows the usage)";
            return std::nullopt;
        }
        if (haveSource) {
            error = "only one FILE can be compiled, got " + arg + " too";
            return std::nullopt;
        }
        options.source = arg;
        haveSource = true;
    }
    if (!haveSource && !options.help) {
        error = "no FILE given (tarnc --help shows the usage)";
        return std::nullopt;
    }
    if (options.traceFile && !options.run) {
        error = "--trace needs --run";
        return std::nullopt;
    }
    if (traceLimitGiven && !options.traceFile) {
        error = "--trace-limit needs --trace";
        return std::nullopt;
    }
    return options;
}

}  // namespace tarnc
