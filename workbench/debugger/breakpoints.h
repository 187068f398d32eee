#pragma once
// The student's breakpoints: on statements, set from the editor, and on
// code rows, set from the code table. A statement breakpoint is kept at the
// place where its statement's text begins; one set on a line without a
// statement goes to the next statement that has code. Set before the text
// is compiled, it waits on its line and finds its statement at the next
// compilation. A compilation keeps a breakpoint whose line still holds a
// statement, and a row breakpoint whose row still holds the same
// instruction.

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/compile_result.h"
#include "workbench/debugger/code_rows.h"
#include "workbench/debugger/program_statements.h"

namespace tarn {

class Breakpoints {
  public:
    // The statement at `place` (ProgramStatements::StatementAtPlace) gets a
    // breakpoint or loses it. Without statements for the text (none
    // compiled, or the text changed since) the line gets one or loses its
    // own.
    void ToggleStatement(pascal::SourcePosition place, const ProgramStatements* statements);
    // A click beside a line: the line loses its breakpoints, or the first
    // statement from the line's start on gets one.
    void ToggleLine(int line, const ProgramStatements* statements);
    // Row `row` (from 1) of the code table gets a breakpoint or loses it;
    // only a row with code takes one.
    void ToggleRow(int row, const pascal::CodeTable& code, const CodeRows& rows);

    // Lines `from` + 1 onwards have moved by `delta` lines (fewer when
    // negative); the breakpoints of lines removed go to line `from`.
    void MoveLines(int from, int delta);
    // A new compilation of the text.
    void Compiled(const ProgramStatements& statements, const pascal::CodeTable& code);

    // The lines that show a breakpoint mark, and the rows.
    std::vector<int> Lines() const;
    std::vector<int> Rows() const;
    // Where the machine stops: each statement's first instruction, each
    // row's.
    std::vector<int64_t> Addresses(const ProgramStatements& statements, const CodeRows& rows) const;
    bool Empty() const { return statements_.empty() && rows_.empty(); }

  private:
    struct StatementMark {
        pascal::SourcePosition place;
        bool waiting = false;  // set before a compilation: finds its statement at the next
    };
    struct RowMark {
        int row = 0;
        std::string code, assembler;  // the instruction it was set on
    };

    void Add(pascal::SourcePosition place, const ProgramStatements* statements);
    bool RemoveLine(int line);

    std::vector<StatementMark> statements_;
    std::vector<RowMark> rows_;
};

}  // namespace tarn
