#pragma once
// The statements of a compiled program as the debugger steps through them,
// read from its operator list: an operator with a text of its own and code
// is a statement; the others (the initialization, the library, the loop
// ends, END.) run inside the statements around them.

#include <cstdint>
#include <optional>
#include <vector>

#include "compiler/compile_result.h"
#include "workbench/editor_text.h"

namespace tarn {

// Marks an operator index that stands for none.
inline constexpr int NoOperator = -1;

class ProgramStatements {
  public:
    ProgramStatements() = default;
    explicit ProgramStatements(const pascal::CompileResult& program);

    bool IsStatement(int item) const;
    // Operator `item`'s rows, addresses and text positions.
    const pascal::OperatorSpan& Span(int item) const;
    // Where operator `item`'s text stands in the editor, when it has one.
    std::optional<pascal::SourceSpan> Text(int item) const;

    // The operator whose code holds `address`, statement or not; NoOperator
    // outside the program.
    int OperatorAt(int64_t address) const;
    // The statement whose code holds `address`, or NoOperator.
    int StatementAt(int64_t address) const;
    // The statement the editor shows while the machine runs operator
    // `item`: itself; for the end of a FOR or WHILE loop its head, whose
    // step and test it carries out; otherwise the statement before it.
    // NoOperator before the first statement.
    int ShownFor(int item) const;

    // The statement a place in the text stands for: of those whose text
    // begins on its line, the last that begins at or before it, or the
    // first; on a line where none begins, the first after it. NoOperator
    // when none follows.
    int StatementAtPlace(pascal::SourcePosition place) const;
    // The statement whose text begins exactly at `place`, or NoOperator.
    int StatementBeginningAt(pascal::SourcePosition place) const;
    // The first statement whose text begins on `line`, or NoOperator.
    int FirstStatementOnLine(int line) const;

    const std::vector<int>& Statements() const { return statements_; }

  private:
    std::vector<pascal::OperatorSpan> spans_;
    std::vector<std::optional<pascal::SourceSpan>> texts_;
    std::vector<int> shown_;
    std::vector<int> statements_;      // in the order of the list
    std::vector<int16_t> operatorAt_;  // by main RAM address
};

}  // namespace tarn
