/*
 * Finds the Pascal programs quoted in the help's topics, together with what the help says about
 * each. Every topic is walked line by line: a heading starts a program, the program's lines are
 * taken up to its end, and the outcome lines directly below are read with their screen text. The
 * readers pass the walk along by returning the index of the next unread line. Layout decides what
 * belongs together, so indentation and blank lines carry meaning. The first fault ends the whole
 * search, with its topic and program named in the error.
 */
#include "quoted_programs.h"

#include <string_view>

#include "workbench/help/help_links.h"

namespace help_test {

namespace {

// The check boxes of the options window, as the help names them.
struct OptionName {
    const char* text;
    // A pointer to the member, so that one table serves to find a name and to set the flag that
    // belongs to it.
    bool pascal::CompilerOptions::*flag;
};
constexpr OptionName OptionNames[] = {
    {"try to store variables in registers", &pascal::CompilerOptions::varInReg},
    {"check float numbers for NAN", &pascal::CompilerOptions::CB1},
    {"overflow control for 2-byte integer", &pascal::CompilerOptions::CB2},
    {"array index check", &pascal::CompilerOptions::CB3},
    {"convert INT64 to INTEGER", &pascal::CompilerOptions::CB4},
};

constexpr std::string_view ErrorPrefix = "Error in line ";
// The colon is left out because a list of options may stand before it. Any line that starts with
// this word directly below a program is therefore read as an outcome, and is a fault if it does
// not fit.
constexpr std::string_view OutputPrefix = "Output";
constexpr std::string_view NextRunLine = "Next run:";
constexpr size_t OutputIndent = 2;  // output lines stand this much deeper than their outcome line

// A line of blanks alone counts as indented by its full length, so callers ask whether a line is
// empty before they compare indents. Only blanks count, not tabs.
size_t Indent(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

std::string Trimmed(const std::string& line) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Expects a trimmed line. The semicolon tells a real heading from prose or a message such as
// "PROGRAM expected".
bool IsHeading(const std::string& text) {
    return StartsWith(text, "PROGRAM ") && text.find(';') != std::string::npos;
}

// END. must be the last text on the line, in capitals. With a remark after it the line does not
// end the program, and the indentation decides instead.
bool EndsProgram(const std::string& line) {
    const std::string text = Trimmed(line);
    return text.size() >= 4 && text.compare(text.size() - 4, 4, "END.") == 0;
}

// `"message"` after "Error in line N: "; text after the closing quote is a remark.
bool ReadError(std::string_view text, QuotedOutcome& outcome) {
    text.remove_prefix(ErrorPrefix.size());
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // At most two digits are accepted, which also keeps the number within the range of an int.
    if (digits == 0 || digits > 2) return false;
    outcome.line = std::stoi(std::string(text.substr(0, digits)));
    text.remove_prefix(digits);
    if (!StartsWith(text, ": \"")) return false;
    text.remove_prefix(3);
    const size_t close = text.find('"');
    // A quote that is not closed or holds nothing is refused, as there would be no message to
    // compare.
    if (close == std::string_view::npos || close == 0) return false;
    outcome.message = std::string(text.substr(0, close));
    return true;
}

// "Output:" or "Output with "option" and "option":".
bool ReadOutput(std::string_view text, QuotedOutcome& outcome) {
    text.remove_prefix(OutputPrefix.size());
    if (text == ":") return true;
    constexpr std::string_view With = " with ";
    constexpr std::string_view And = " and ";
    if (!StartsWith(text, With)) return false;
    text.remove_prefix(With.size());
    // Each round takes one quoted name, sets its flag and expects either the final colon or
    // another " and ". A failure can leave earlier flags set; the caller then reports a fault and
    // drops the outcome.
    for (;;) {
        if (!StartsWith(text, "\"")) return false;
        const size_t close = text.find('"', 1);
        if (close == std::string_view::npos) return false;
        const std::string_view name = text.substr(1, close - 1);
        const OptionName* option = nullptr;
        for (const OptionName& known : OptionNames) {
            if (name == known.text) option = &known;
        }
        if (option == nullptr) return false;
        outcome.options.*option->flag = true;
        text.remove_prefix(close + 1);
        if (text == ":") return true;
        if (!StartsWith(text, And)) return false;
        text.remove_prefix(And.size());
    }
}

// Reads the screen lines from `next` on, below the outcome line at `at`;
// returns the index of the first line after them.
size_t ReadScreen(const std::vector<std::string>& lines, size_t at, size_t next,
                  QuotedOutcome& outcome, std::string& error) {
    // For an outcome line at indent 2 the screen text begins at column 4, and deeper blanks are
    // part of the output.
    const size_t depth = Indent(lines[at]) + OutputIndent;
    size_t end = next;  // one past the last line that belongs to the output
    for (size_t k = next; k < lines.size(); ++k) {
        // A blank line is passed over without moving the end. It joins the output only if a deeper
        // line follows, so blank lines inside are kept and those after the last line are left
        // unread.
        if (Trimmed(lines[k]).empty()) continue;
        // This test must come before the next one: a line no deeper than the outcome line ends the
        // output, while one in between is a fault of layout.
        if (Indent(lines[k]) <= Indent(lines[at])) break;
        if (Indent(lines[k]) < depth) {
            error = "output line \"" + lines[k] + "\" is not indented " +
                    std::to_string(OutputIndent) + " blanks deeper than its outcome line";
            return k;
        }
        end = k + 1;
    }
    // A line no longer than the depth can only be a blank one here, and becomes an empty screen
    // line.
    for (size_t k = next; k < end; ++k)
        outcome.screen.push_back(lines[k].size() > depth ? lines[k].substr(depth) : "");
    if (outcome.screen.empty()) error = "\"" + Trimmed(lines[at]) + "\" shows no output";
    return end;
}

// The program whose heading is line `i`; returns the index of the line after it.
size_t ReadProgram(const std::vector<std::string>& lines, size_t i, QuotedProgram& program) {
    const size_t indent = Indent(lines[i]);
    size_t k = i;
    for (; k < lines.size(); ++k) {
        // A less indented line ends a program that has no END. line; blank lines do not, whatever
        // their length.
        if (!Trimmed(lines[k]).empty() && Indent(lines[k]) < indent) break;
        program.lines.push_back(lines[k].size() > indent ? lines[k].substr(indent) : "");
        if (EndsProgram(program.lines.back())) return k + 1;
    }
    // The loop cannot empty the list, since the heading is its first line and has text. The index
    // steps back with each line dropped, so the reader of outcomes meets the blank line first and
    // finds no outcome.
    while (program.lines.back().empty()) {
        program.lines.pop_back();
        --k;
    }
    return k;
}

// The outcome lines from line `k` on; returns the index of the line after
// them, or sets `error`.
size_t ReadOutcomes(const std::vector<std::string>& lines, size_t k, QuotedProgram& program,
                    std::string& error) {
    while (k < lines.size()) {
        const std::string text = Trimmed(lines[k]);
        QuotedOutcome outcome;
        bool read = false;
        if (StartsWith(text, ErrorPrefix)) {
            // The kind is not set here: a new outcome has to start out as an Error.
            read = ReadError(text, outcome);
            ++k;
        } else if (StartsWith(text, OutputPrefix)) {
            outcome.kind = QuotedOutcome::Output;
            // The indent is measured on the first line of the outcome, but the index moves on
            // while a long option list is joined.
            const size_t at = k;
            // A long list of options goes on in the next lines.
            std::string whole = text;
            // Lines are joined with one blank until the text ends in a colon, or a blank line or
            // the end of the topic stops it. The option list can therefore break at any blank
            // outside or inside a name.
            while (whole.back() != ':' && k + 1 < lines.size() && !Trimmed(lines[k + 1]).empty())
                whole += " " + Trimmed(lines[++k]);
            read = ReadOutput(whole, outcome);
            if (read) k = ReadScreen(lines, at, k + 1, outcome, error);
        } else if (text == NextRunLine) {
            outcome.kind = QuotedOutcome::NextRun;
            // A further run needs a program that has already been run, so an output must be among
            // the outcomes read so far.
            for (const QuotedOutcome& earlier : program.outcomes)
                read = read || earlier.kind == QuotedOutcome::Output;
            if (read) k = ReadScreen(lines, k, k + 1, outcome, error);
        } else {
            break;
        }
        // A more exact fault from reading the screen is kept and not replaced by this general one.
        if (!read && error.empty()) error = "\"" + text + "\" is no outcome that can be checked";
        if (!error.empty()) return k;
        program.outcomes.push_back(outcome);
    }
    return k;
}

}  // namespace

QuotedPrograms FindQuotedPrograms(const help::HelpFile& file) {
    QuotedPrograms found;
    for (const help::HelpTopic& topic : file.topics) {
        std::vector<std::string> lines;
        // Links inside a quoted program are reduced to their shown text, so the compiler gets the
        // code that the reader sees.
        for (const std::string& line : topic.lines) lines.push_back(help::PlainLine(line));
        for (size_t i = 0; i < lines.size();) {
            const std::string heading = Trimmed(lines[i]);
            if (!IsHeading(heading)) {
                ++i;
                continue;
            }
            QuotedProgram program;
            program.context = topic.context;
            // The program is read first, as its result is the argument that tells where the
            // outcomes begin. At least the heading is consumed, so the walk moves forward each
            // time.
            i = ReadOutcomes(lines, ReadProgram(lines, i, program), program, found.error);
            if (!found.error.empty()) {
                // The programs found before the fault stay in the result, so callers must look at
                // the error before they rely on the list.
                found.error =
                    "topic " + std::to_string(topic.context) + ": " + heading + ": " + found.error;
                return found;
            }
            found.programs.push_back(program);
        }
    }
    return found;
}

}  // namespace help_test
