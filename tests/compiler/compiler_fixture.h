#pragma once
// A compiler on a fresh machine memory, with the small library fixture and a
// recorder of the message boxes and view requests.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "compiler/compile.h"
#include "compiler/compiler.h"
#include "tests/support/program_text.h"

namespace pascal {

struct RecordedEvents : CompilerEvents {
    std::vector<std::string> boxes;
    std::vector<int> selected;
    std::vector<int> scrolled;
    void ShowMessage(BoxKind, const std::string& text) override { boxes.push_back(text); }
    void SelectOperator(int item) override { selected.push_back(item); }
    void ScrollCodeTable(int row) override { scrolled.push_back(row); }
};

inline std::ostream& operator<<(std::ostream& out, const Value& v) {
    if (v.IsReal()) return out << v.Number() << " (real)";
    return out << v.Whole();
}

inline std::ostream& operator<<(std::ostream& out, const OperatorSpan& s) {
    return out << "{\"" << s.Name << "\", rows " << s.FirstRow << ".." << s.EndRow << ", at "
               << s.StartAddress << ".." << s.EndAddress << ", text " << s.SourceBegin.Line << ":"
               << s.SourceBegin.Column << ".." << s.SourceEnd.Line << ":" << s.SourceEnd.Column
               << "}";
}

inline std::ostream& operator<<(std::ostream& out, const DeclaredVariable& v) {
    return out << "{" << v.Letter << ", type " << v.Type << ", address " << v.Address
               << ", register " << v.Register << ", size " << v.ElementSize << ", index "
               << v.IndexType << " " << v.IndexMin << ".." << v.IndexMax << ", typed "
               << v.TypedConstant << " " << v.Initial << "}";
}

inline std::ostream& operator<<(std::ostream& out, const DeclaredConstant& c) {
    return out << "{" << c.Letter << ", type " << c.Type << ", " << c.Value << "}";
}

inline std::ostream& operator<<(std::ostream& out, const ListingRow& r) {
    return out << "{\"" << r.AddressText << "\", \"" << r.CodeText << "\", \"" << r.AsmText
               << "\", \"" << r.CommentText << "\"}";
}

inline std::filesystem::path FixtureLibrary() {
    return std::filesystem::path(COMPILER_FIXTURES) / "lib.cod";
}

// A compilation's setup and result, and the compiler's working state on
// them: the parts' tests drive it step by step, the others compile whole
// programs with it as pascal::Compile does and read the result.
class CompilerTest : public ::testing::Test {
  protected:
    mmix::MachineMemory memory;
    RecordedEvents events;
    CompileSetup setup{{}, FixtureLibrary(), &events};
    CompileResult result;
    Compiler compiler{memory, setup, result};

    CompilerTest() {
        memory.InitMachineMemory("no ROM here");
        memory.ClearMessages();
    }

    // Prepares the text and puts the scan position at its first character.
    void Prepare(const std::vector<std::string>& lines) {
        compiler.SetSource(lines);
        compiler.PrepareSource();
        ASSERT_FALSE(compiler.ErrorFlag) << compiler.ErrorMessage;
        compiler.SetScanPosition({1, 1});
    }

    // The Compile command on lines of machine text.
    bool Compile(const std::vector<std::string>& lines) {
        return compiler.CompileText(test::ProgramText(lines));
    }

    // Rows first .. LastRow of the code table.
    std::vector<ListingRow> RowsFrom(int first) const {
        std::vector<ListingRow> rows;
        for (int r = first; r <= result.LastRow; ++r) rows.push_back(result.Code.Rows[r]);
        return rows;
    }

    uint8_t Byte(int address) { return memory.MemoryReadByte(address); }
};

}  // namespace pascal
