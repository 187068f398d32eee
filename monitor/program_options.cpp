// Reading quern's command line.

#include "monitor/program_options.h"

#include <charconv>

namespace quern {

namespace {

// Accepts plain decimal digits only. "12x" fails because the conversion stops before the end, "-1"
// and "+1" because no sign is taken, and a number beyond 64 bits because of the status.
bool ParseCount(const std::string& text, uint64_t& value) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    return status == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::optional<ProgramOptions> ParseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error) {
    ProgramOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            // Parsing goes on after --help, so a wrong argument later in the line is still a usage
            // error.
            options.help = true;
        } else if (arg == "--max-steps") {
            if (i + 1 >= args.size()) {
                error = "option --max-steps needs a value";
                return std::nullopt;
            }
            uint64_t steps = 0;
            // The increment consumes the value, so the loop does not examine it as an option.
            if (!ParseCount(args[++i], steps)) {
                error = "--max-steps needs a whole number, not \"" + args[i] + "\"";
                return std::nullopt;
            }
            // A repeated option overrides the earlier one, and 0 is kept as a limit, distinct from
            // none.
            options.stepLimit = steps;
        } else if (arg.size() > 1 && arg[0] == '-') {
            error = "unknown option " + arg + " (quern --help shows the usage)";
            return std::nullopt;
        } else {
            error = "quern takes no file, got " + arg + " (quern --help shows the usage)";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace quern
