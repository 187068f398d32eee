/*
 * Turns the operator list into a table of marks indexed by address, and formats the addresses for
 * a run's closing line.
 */
#include "compiler/operator_starts.h"

#include "compiler/hex.h"
#include "machine/hex_text.h"

namespace pascal {

OperatorStarts::OperatorStarts(const OperatorList& operators) : starts_(Tracked, 0) {
    for (size_t k = 1; k < operators.Entries.size(); ++k) {
        int address = operators.Entries[k].StartAddress;
        // Other addresses would index outside the table; operators sharing a start simply set one
        // mark twice.
        if (address >= 0 && address < Tracked) starts_[address] = 1;
    }
}

std::string LastOperatorText(int64_t last) {
    return last < 0 ? std::string() : Hex4(static_cast<int>(last));
}

std::string CurrentIpLine(int64_t pc, const std::string& lastOperator) {
    return "current IP=" + mmix::HexText(static_cast<uint64_t>(pc), 8, mmix::DropZeros) +
           ", last operator " + lastOperator;
}

}  // namespace pascal
