#pragma once
// What a run of a compiled program learns from its operator list: which
// addresses begin a source operator, and the line that ends every run.

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compiler.h"

namespace pascal {

// The addresses below 65536 where one of the operators 1 to N - 1 begins
// (item 0, the initialization code, is not tracked). A table, because the run
// loops ask before every instruction.
class OperatorStarts {
  public:
    explicit OperatorStarts(const OperatorList& operators);
    bool At(int64_t pc) const { return pc >= 0 && pc < Tracked && starts_[pc]; }

  private:
    static constexpr int64_t Tracked = 65536;
    std::vector<bool> starts_;
};

// "current IP=" with PC in groups of four digits without leading zeros, then
// ", last operator " and the last operator's start address.
std::string CurrentIpLine(int64_t pc, const std::string& lastOperator);

}  // namespace pascal
