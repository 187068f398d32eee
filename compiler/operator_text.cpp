/*
 * Links the operators of a compilation to their source text and to the addresses of their code.
 * For the text, a walk collects characters with their positions, trimming removes blanks and a
 * final END, and OperatorStatements joins the result with line numbers and code rows. For a halted
 * run, the caller first finds the instruction's address, then passes it with the statements to
 * HaltedStatement. Statements are indexed like the operator entries, so both must come from the
 * same compilation.
 */
#include "compiler/operator_text.h"

#include <algorithm>

#include "compiler/conventions.h"

namespace pascal {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lines and columns count from 1. Any position outside the text reads as a blank, which lets the
// walk look ahead past the last character.
char At(const TextBuffer& text, SourcePosition p) {
    if (p.Line < 1 || p.Line > SourceLines || p.Column < 1 || p.Column > SourceColumns) return ' ';
    return text[static_cast<size_t>(p.Line)][static_cast<size_t>(p.Column)];
}

SourcePosition Next(SourcePosition p) {
    return p.Column < SourceColumns ? SourcePosition{p.Line, p.Column + 1}
                                    : SourcePosition{p.Line + 1, 1};
}

// The walked characters without blanks at the ends and without an END at
// the end.
std::vector<PlacedCharacter> TrimmedCharacters(std::vector<PlacedCharacter> cs) {
    auto trim = [&cs] {
        while (!cs.empty() && cs.back().c == ' ') cs.pop_back();
    };
    trim();
    auto first =
        std::find_if(cs.begin(), cs.end(), [](const PlacedCharacter& p) { return p.c != ' '; });
    cs.erase(cs.begin(), first);
    const size_t n = cs.size();
    // END counts only as a separate word: "A:=1 END" becomes "A:=1", while a text ending in "BEND"
    // stays whole.
    if (n >= 3 && cs[n - 3].c == 'E' && cs[n - 2].c == 'N' && cs[n - 1].c == 'D' &&
        (n == 3 || cs[n - 4].c == ' ')) {
        cs.resize(n - 3);
        trim();
    }
    return cs;
}

bool HasCodeRows(const CompileResult& result, const OperatorSpan& span) {
    const int end = std::min(span.EndRow, result.Code.RowCount());
    for (int r = std::max(span.FirstRow, 1); r < end; ++r)
        if (!result.Code.Rows[static_cast<size_t>(r)].CodeText.empty()) return true;
    return false;
}

}  // namespace

std::string CollapsedText(const std::vector<PlacedCharacter>& characters) {
    std::string text;
    for (const PlacedCharacter& p : characters)
        if (!(p.c == ' ' && !text.empty() && text.back() == ' ')) text += p.c;
    return text;
}

std::optional<OperatorSource> WalkOperatorSource(const TextBuffer& text,
                                                 const OperatorList& operators, int item) {
    const int entries = static_cast<int>(operators.Entries.size());
    if (item <= 0 || item > entries) return std::nullopt;
    const OperatorSpan span = operators.Span(item);
    // Column 0 marks a position that was never recorded, since real columns start at 1.
    if (span.SourceBegin.Column == 0) return std::nullopt;
    OperatorSource walked;
    SourcePosition p = span.SourceBegin;
    bool inQuote = false;
    while (p.Line >= 1 && p.Line <= SourceLines) {
        const char c = At(text, p);
        walked.characters.push_back({c, p});
        // A doubled quote inside a text flips the flag twice and so leaves it as it was.
        if (c == '\'') inQuote = !inQuote;
        p = Next(p);
        // Tested before the quote check, so that a quoted text left open cannot carry the walk
        // past the operator's end.
        if (p == span.SourceEnd) break;
        if (inQuote) continue;
        const char next = At(text, p);
        if (next == ';') break;
        // A decimal point between digits belongs to a number.
        if (next == '.' && !(IsDigit(c) && IsDigit(At(text, Next(p))))) break;
    }
    walked.stop = p;
    return walked;
}

std::optional<SourceSpan> OperatorSourceSpan(const TextBuffer& text, const OperatorList& operators,
                                             int item) {
    const std::optional<OperatorSource> walked = WalkOperatorSource(text, operators, item);
    if (!walked) return std::nullopt;
    const std::vector<PlacedCharacter> cs = TrimmedCharacters(walked->characters);
    if (cs.empty()) return std::nullopt;
    // The end is exclusive, so its column can be one more than SourceColumns.
    return SourceSpan{cs.front().at, {cs.back().at.Line, cs.back().at.Column + 1}};
}

std::vector<OperatorStatement> OperatorStatements(const CompileResult& result) {
    const OperatorList& operators = result.Operators;
    std::vector<OperatorStatement> statements(operators.Entries.size());
    int lineOfLastText = 0;  // where the last text of the main program ended
    for (size_t k = 0; k < statements.size(); ++k) {
        const OperatorSpan span = operators.Span(static_cast<int>(k));
        OperatorStatement& statement = statements[k];
        statement.HasCode = HasCodeRows(result, span);
        const auto walked = WalkOperatorSource(result.ScanText, operators, static_cast<int>(k));
        const auto characters =
            walked ? TrimmedCharacters(walked->characters) : std::vector<PlacedCharacter>();
        if (!characters.empty()) {
            statement.Text = CollapsedText(characters);
            statement.From = characters.front().at;
            statement.To = {characters.back().at.Line, characters.back().at.Column + 1};
            statement.Line = statement.From.Line;
            // A walk that runs off the text stops on line SourceLines + 1, hence the limit.
            lineOfLastText = std::min(walked->stop.Line, SourceLines);
            continue;
        }
        // Until the first text is met this line is still 0, which keeps the code ahead of the main
        // program without a line. Operators without code rows keep 0 wherever they stand.
        if (statement.HasCode) statement.Line = lineOfLastText;
    }
    return statements;
}

std::string StatementText(const OperatorStatement& statement, const OperatorEntry& entry) {
    return statement.HasText() ? statement.Text : "{" + entry.Name + "}";
}

std::string StatementLine(const OperatorStatement& statement, const OperatorEntry& entry) {
    const std::string text = StatementText(statement, entry);
    return statement.Line == 0 ? text : std::to_string(statement.Line) + ": " + text;
}

int OperatorAt(const OperatorList& operators, int64_t address) {
    for (int k = 0; k < static_cast<int>(operators.Entries.size()); ++k) {
        const OperatorSpan span = operators.Span(k);
        // The end is exclusive, so an operator with an empty range never matches and its address
        // goes to the one that has code there.
        if (span.StartAddress <= address && address < span.EndAddress) return k;
    }
    return -1;
}

bool InLibrary(const OperatorList& operators, int64_t address) {
    // The library runs from LibraryAddress to the end of the operator holding that address, even
    // if that operator starts earlier.
    const int k = OperatorAt(operators, LibraryAddress);
    return k >= 0 && address >= LibraryAddress && address < operators.Span(k).EndAddress;
}

int64_t HaltedInstructionAddress(const mmix::MachineState& state,
                                 const mmix::MachineMemory& memory) {
    const int64_t before = state.PC - 4;
    const std::vector<uint8_t>& ram = memory.Blocks[0].Storage;
    // With PC at least 4 and no larger than the RAM, all four bytes before PC can be read.
    if (before < 0 || static_cast<uint64_t>(state.PC) > ram.size()) return state.PC;
    const auto at = static_cast<size_t>(before);
    const mmix::Instruction& last = state.Instruction;
    // With PC at 260, the result is 256 if bytes 256 to 259 equal the last fetched instruction,
    // otherwise 260.
    const bool fetchedThere = ram[at] == last.OP && ram[at + 1] == last.X &&
                              ram[at + 2] == last.Y && ram[at + 3] == last.Z;
    return fetchedThere ? before : state.PC;
}

int HaltedStatement(const CompileResult& result, const std::vector<OperatorStatement>& statements,
                    int64_t address, int64_t lastOperator) {
    auto statementAt = [&](int64_t a) {
        const int k = OperatorAt(result.Operators, a);
        return k >= 0 && statements[static_cast<size_t>(k)].Line != 0 ? k : -1;
    };
    // Library addresses are ruled out first, so a stop inside a routine is blamed on the statement
    // entered last.
    const int holding = InLibrary(result.Operators, address) ? -1 : statementAt(address);
    return holding >= 0 ? holding : lastOperator < 0 ? -1 : statementAt(lastOperator);
}

}  // namespace pascal
