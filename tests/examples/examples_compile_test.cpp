#include <gtest/gtest.h>

#include "compiler/compile.h"
#include "compiler/source_text.h"
#include "example_file.h"
#include "machine/memory.h"

namespace {

using examples::kExampleTitles;

const examples::ExampleCollection& Collection() {
    static const examples::ExampleCollection collection =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    return collection;
}

// A compiler on a fresh machine, as the workbench has it after start-up.
struct ExampleCompiler {
    mmix::MachineMemory memory;
    pascal::CompileSetup setup;
    pascal::CompileResult result;

    explicit ExampleCompiler(const pascal::CompilerOptions& options)
        : setup{options, std::string(TARN_LIBRARY_DIR) + "/lib.cod"} {
        memory.InitMachineMemory(TARN_LIBRARY_DIR);
    }

    // Empty when the example compiles, else where and why it failed.
    std::string Compile(const std::vector<std::string>& lines) {
        const std::u32string text = pascal::FromMachineText(examples::JoinLines(lines));
        if (pascal::Compile(text, setup, memory, result)) return "";
        return std::to_string(result.Line) + ":" + std::to_string(result.Column) + ": " +
               result.Message + "\n  " +
               pascal::EncodeText(pascal::MarkedLine(text, result.Line, result.Column),
                                  pascal::TextEncoding::Utf8);
    }

    // Where the variables in memory begin: the address of the operator entry
    // "variables" that closes the listing.
    int VariablesStart() const {
        for (const pascal::OperatorEntry& entry : result.Operators.Entries)
            if (entry.Name == "variables") return entry.StartAddress;
        return -1;
    }
};

void ExpectAllCompile(const pascal::CompilerOptions& options) {
    const auto& c = Collection();
    ASSERT_EQ(c.error, "");
    ASSERT_EQ(c.examples.size(), kExampleTitles.size());
    for (size_t n = 0; n < c.examples.size(); ++n) {
        ExampleCompiler compiler(options);
        EXPECT_EQ(compiler.Compile(c.examples[n]), "") << kExampleTitles[n];
    }
}

TEST(Examples, EveryExampleCompilesWithTheDefaultOptions) {
    ExpectAllCompile({});
}

TEST(Examples, EveryExampleCompilesWithEveryOptionChecked) {
    pascal::CompilerOptions all;
    all.varInReg = all.CB1 = all.CB2 = all.CB3 = all.CB4 = true;
    ExpectAllCompile(all);
}

// Examples 15a and 15b declare the same variables in two orders: the first
// wastes 15 bytes to alignment, the second none.
TEST(Examples, DeclarationOrderDecidesTheMemoryTheVariablesTake) {
    const auto& c = Collection();
    ASSERT_GT(c.examples.size(), 15u);
    ExampleCompiler irrational({});
    ASSERT_EQ(irrational.Compile(c.examples[14]), "");
    EXPECT_EQ(irrational.VariablesStart(), 0x3DC);
    ExampleCompiler rational({});
    ASSERT_EQ(rational.Compile(c.examples[15]), "");
    EXPECT_EQ(rational.VariablesStart(), 0x3EB);
}

// The number of the example whose title is "Example <label>: ...".
size_t ExampleIndex(const std::string& label) {
    const std::string prefix = "Example " + label + ":";
    for (size_t n = 0; n < kExampleTitles.size(); ++n) {
        if (kExampleTitles[n].rfind(prefix, 0) == 0) return n;
    }
    return kExampleTitles.size();
}

// The comment at the top of each example tells what to look at in the code
// table; these are the rows and operators it names, so the comments stay true.
TEST(Examples, TheRowsThatTheCommentsPointAtAreInTheCodeTable) {
    enum Column { Address, Code, Assembler, Comment, Operator };
    struct Shown {
        const char* example;
        Column column;  // Address, Code, Assembler: at the start; Comment: anywhere; Operator:
                        // whole name
        const char* text;
        pascal::CompilerOptions options = {};
    };
    const Shown cases[] = {
        {"1", Assembler, "GO $6F, $70, 30"},
        {"2", Address, "03FE"},
        {"2", Assembler, "STW $01, $00, 00"},
        {"3", Assembler, "ADD $01, $01, 05"},
        {"3", Comment, "remainder"},
        {"4", Assembler, "SETMH $01, 00E8"},
        {"4", Assembler, "INCML $01, D4A5"},
        {"4", Assembler, "INCL $01, 1000"},
        {"5", Assembler, "FADD"},
        {"5", Assembler, "FSUB"},
        {"5", Assembler, "FMUL"},
        {"5", Assembler, "FDIV"},
        {"7", Comment, "INT ==> DOUBLE"},
        {"8", Assembler, "ANDNH $01, 8000"},
        {"8", Assembler, "FINT $01, 00, $01"},
        {"8", Assembler, "FINT $01, 04, $01"},
        {"10", Assembler, "SETH $01, 3FB9"},
        {"10", Assembler, "INCL $01, 999A"},
        {"11", Assembler, "SETL $01, 1"},
        {"11", Assembler, "SETL $01, 0"},
        {"12", Assembler, "AND $01, $01, 01"},
        {"14", Comment, "variable N"},
        {"14", Comment, "to main program"},
        {"16", Assembler, "SL $03, $03, 01"},
        {"17", Assembler, "SL $03, $03, 03"},
        {"20", Assembler, "BNP $01"},
        {"20", Comment, "ELSE bypass"},
        {"21", Assembler, "SETL $02, 0000"},
        {"21", Assembler, "BZ $01"},
        {"22", Assembler, "SETL $01, FFFF"},
        {"22", Assembler, "OR $01, $01, $6D"},
        {"25", Comment, "to repeat WHILE cycle"},
        {"27", Code, "4B 01"},
        {"29", Assembler, "ADD $02, $02, 01"},
        {"30", Assembler, "SUB $02, $02, 01"},
        {"30", Assembler, "CMP $02, $1F, $01"},
        {"35", Assembler, "SL $03, $03, 03"},
        {"35", Assembler, "LDO"},
        {"35", Assembler, "STO"},
        {"37", Assembler, "CMP $01, $01, 0F"},
        {"39", Operator, "the end of FOR construction"},
        {"42", Assembler, "NOR $01, $01, 00"},
        {"42", Comment, "extract low bit"},
        {"44", Comment, "check index", {.CB3 = true}},
        {"40", Comment, "check 2-byte overflow", {.CB2 = true, .CB4 = true}},
        {"47", Assembler, "GO $6F, $70, 30"},
        {"48", Assembler, "GO $6F, $70, 10"},
        {"48", Assembler, "GO $6F, $70, 24"},
        {"48", Assembler, "GO $6F, $70, 2C"},
        {"48", Assembler, "GO $6F, $70, 18"},
    };
    const auto& c = Collection();
    for (const Shown& shown : cases) {
        size_t n = ExampleIndex(shown.example);
        ASSERT_LT(n, c.examples.size()) << "Example " << shown.example;
        ExampleCompiler compiler(shown.options);
        ASSERT_EQ(compiler.Compile(c.examples[n]), "") << kExampleTitles[n];
        bool found = false;
        if (shown.column == Operator) {
            for (const pascal::OperatorEntry& entry : compiler.result.Operators.Entries)
                found = found || entry.Name == shown.text;
        }
        for (int r = 1; r <= compiler.result.LastRow && shown.column != Operator && !found; ++r) {
            const pascal::ListingRow& row = compiler.result.Code.Rows[r];
            const std::string& cell = shown.column == Address     ? row.AddressText
                                      : shown.column == Code      ? row.CodeText
                                      : shown.column == Assembler ? row.AsmText
                                                                  : row.CommentText;
            found = shown.column == Comment ? cell.find(shown.text) != std::string::npos
                                            : cell.rfind(shown.text, 0) == 0;
        }
        EXPECT_TRUE(found) << kExampleTitles[n] << ": no row with \"" << shown.text << "\"";
    }
}

}  // namespace
