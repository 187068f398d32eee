#pragma once
// What a run of a compiled program learns from its operator list: which
// addresses begin a source operator, and the line that ends every run.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "compiler/compile_result.h"

namespace pascal {

// The addresses below 65536 where one of the operators 1 to N - 1 begins
// (item 0, the initialization code, is not tracked): one mark per address,
// the table a machine run watches (mmix::RunWatch), because the run loops
// ask before every instruction.
class OperatorStarts {
  public:
    explicit OperatorStarts(const OperatorList& operators);
    std::span<const uint8_t> Marks() const { return starts_; }

  private:
    static constexpr int64_t Tracked = 65536;
    std::vector<uint8_t> starts_;
};

// The start address of the last operator a run entered, as its closing line
// shows it (RunWatch::Last), or empty when the run entered none.
std::string LastOperatorText(int64_t last);

// "current IP=" with PC in groups of four digits without leading zeros, then
// ", last operator " and the last operator's start address.
std::string CurrentIpLine(int64_t pc, const std::string& lastOperator);

}  // namespace pascal
