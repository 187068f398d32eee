#pragma once
// Programs of the form
//
//     PROGRAM P;
//     <declarations>
//     BEGIN
//     <body lines>
//     END.
//
// compiled with the library fixture (40 bytes, so the main program starts at
// 0034), and their main-program rows as "address|code|assembler|comment".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler_fixture.h"

namespace pascal {

// Line of the first body line in the compiled text.
inline constexpr int FirstBodyLine = 4;

struct CompileError {
    std::string message;
    int line = 0;
    int column = 0;
};
inline bool operator==(const CompileError& a, const CompileError& b) {
    return a.message == b.message && a.line == b.line && a.column == b.column;
}
inline std::ostream& operator<<(std::ostream& out, const CompileError& e) {
    return out << e.line << ":" << e.column << " \"" << e.message << "\"";
}

inline std::string RowText(const ListingRow& r) {
    return r.AddressText + "|" + r.CodeText + "|" + r.AsmText + "|" + r.CommentText;
}

class CodegenTest : public CompilerTest {
  protected:
    std::vector<std::string> Source(const std::string& declarations,
                                    const std::vector<std::string>& body) const {
        std::vector<std::string> lines = {"PROGRAM P;", declarations, "BEGIN"};
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("END.");
        return lines;
    }

    // The rows from the first row of the main program up to the TRAP 0 row
    // (not included); empty when the compilation failed.
    std::vector<std::string> MainRows(const std::string& declarations,
                                      const std::vector<std::string>& body) {
        if (!Compile(Source(declarations, body))) {
            ADD_FAILURE() << body.front() << ": " << result.Message << " at " << result.Line << ":"
                          << result.Column;
            return {};
        }
        std::vector<std::string> rows;
        for (int r = FirstRowOf("BEGIN"); r < FirstRowOf("END."); ++r)
            rows.push_back(RowText(result.Code.Rows[static_cast<size_t>(r)]));
        return rows;
    }

    // The message and position of a compilation that must fail.
    CompileError ErrorOf(const std::string& declarations, const std::vector<std::string>& body) {
        if (Compile(Source(declarations, body))) return {"compiled", 0, 0};
        return {result.Message, result.Line, result.Column};
    }

    // Each case's body must stop with its message at its position.
    template <typename Cases>
    void ExpectErrors(const std::string& declarations, const Cases& cases) {
        for (const auto& c : cases)
            EXPECT_EQ(ErrorOf(declarations, c.body),
                      (CompileError{c.message, FirstBodyLine + c.line - 1, c.column}))
                << c.body.back();
    }

    int FirstRowOf(const std::string& name) const {
        for (const auto& e : result.Operators.Entries)
            if (e.Name == name) return e.FirstRow;
        ADD_FAILURE() << "no operator " << name;
        return 0;
    }
};

// A body line and the rows it compiles to.
struct RowsCase {
    std::vector<std::string> body;
    std::vector<std::string> rows;
};

// A body line and the error it stops with; `line` counts from the first body line (1).
struct ErrorCase {
    std::vector<std::string> body;
    const char* message;
    int line;
    int column;
};

}  // namespace pascal
