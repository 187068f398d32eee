/*
 * Spreads the instruction counts of a run over the program's operators, the library and the ROM.
 * Each operator's address range is summed, library addresses going to their own total, and
 * whatever the overall total still holds afterwards is reported as Elsewhere.
 */
#include "compiler/run_profile.h"

#include "compiler/conventions.h"
#include "compiler/hex.h"
#include "compiler/operator_text.h"

namespace pascal {

namespace {

struct RoutineName {
    InOutEntry entry;
    const char* name;
};

constexpr RoutineName RoutineNames[] = {
    {InOutEntry::WriteInteger, "integer output"},
    {InOutEntry::ReadInteger, "integer input"},
    {InOutEntry::WriteDouble, "double output"},
    {InOutEntry::ReadDouble, "double input"},
    {InOutEntry::WriteChar, "character output"},
    {InOutEntry::ReadChar, "character input"},
    {InOutEntry::WriteBoolean, "BOOLEAN output"},
    {InOutEntry::WriteText, "text output"},
    {InOutEntry::EndLine, "end of line"},
    {InOutEntry::ReportFailedCheck, "failed check report"},
};

}  // namespace

std::string RomRoutineName(int64_t offset) {
    for (const RoutineName& r : RoutineNames)
        if (static_cast<int64_t>(r.entry) == offset) return r.name;
    // An offset missing from the table still gets a readable name made from its hex digits.
    return "ROM code at #" + Hex4(static_cast<int>(offset));
}

RunProfile MakeRunProfile(const CompileResult& result, const mmix::InstructionCounts& counts) {
    RunProfile profile;
    const OperatorList& operators = result.Operators;
    const std::vector<OperatorStatement> statements = OperatorStatements(result);
    uint64_t inOperators = 0;
    for (int k = 0; k < static_cast<int>(statements.size()); ++k) {
        const OperatorSpan span = operators.Span(k);
        uint64_t instructions = 0;
        for (int a = span.StartAddress; a < span.EndAddress; ++a) {
            const uint64_t n = counts.AtMainRam(a);
            // Decided per address, not per operator, because a range may lie only partly in the
            // library.
            if (InLibrary(operators, a))
                profile.Library += n;
            else
                instructions += n;
        }
        inOperators += instructions;
        const OperatorStatement& statement = statements[static_cast<size_t>(k)];
        // Leaving out such an operator loses no counts, since its sum is 0.
        if (!statement.HasText() && !statement.HasCode && instructions == 0) continue;
        ProfileRow row;
        row.Operator = k;
        row.Line = statement.Line;
        row.Statement = StatementText(statement, operators.Entries[static_cast<size_t>(k)]);
        // An operator with an empty range shares its start with whatever code follows, and would
        // otherwise show that code's count as its own.
        row.Entered = span.EndAddress > span.StartAddress ? counts.AtMainRam(span.StartAddress) : 0;
        row.Instructions = instructions;
        profile.Rows.push_back(std::move(row));
    }
    for (const auto& [entry, n] : counts.RomByEntry())
        profile.RomRoutines.push_back({RomRoutineName(entry), n});
    profile.Rom = counts.Rom();
    profile.Total = counts.Total();
    // The subtraction is exact only while operator ranges do not overlap; an address counted twice
    // would make Elsewhere too small or wrap the unsigned result.
    profile.Elsewhere = profile.Total - inOperators - profile.Library - profile.Rom;
    return profile;
}

}  // namespace pascal
