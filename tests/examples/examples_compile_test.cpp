#include <gtest/gtest.h>

#include "example_file.h"
#include "program_bench.h"

namespace {

using examples::kExampleTitles;

const examples::ExampleCollection& Collection() {
    static const examples::ExampleCollection collection =
        examples::ReadExampleFile(std::string(TARN_DATA_DIR) + "/examples.txt");
    return collection;
}

// A compiler on a fresh machine, as the workbench has it after start-up.
struct ExampleCompiler : examples::ProgramBench {
    explicit ExampleCompiler(const pascal::CompilerOptions& options)
        : ProgramBench(TARN_LIBRARY_DIR, options) {}

    // Where the variables in memory begin: the address of the operator entry
    // "variables" that closes the listing.
    int VariablesStart() const {
        for (const pascal::OperatorEntry& entry : Result().Operators.Entries)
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

// The first row whose comment holds `text`, or null.
const pascal::ListingRow* RowWithComment(const ExampleCompiler& bench, const std::string& text) {
    const pascal::CompileResult& result = bench.Result();
    for (int r = 1; r <= result.LastRow; ++r) {
        const pascal::ListingRow& row = result.Code.Rows[r];
        if (row.CommentText.find(text) != std::string::npos) return &row;
    }
    return nullptr;
}

// Examples 15a and 15b declare the same variables in two orders: the first
// wastes 15 bytes to alignment, the second none. The code is the same, so
// only the lowest variable row tells them apart.
TEST(Examples, DeclarationOrderDecidesTheMemoryTheVariablesTake) {
    const auto& c = Collection();
    ASSERT_GT(c.examples.size(), 15u);
    ExampleCompiler irrational({});
    ASSERT_EQ(irrational.Compile(c.examples[14]), "");
    EXPECT_EQ(irrational.VariablesStart(), 0x3DC);
    ExampleCompiler rational({});
    ASSERT_EQ(rational.Compile(c.examples[15]), "");
    EXPECT_EQ(rational.VariablesStart(), 0x3EB);
    const pascal::ListingRow* irrationalFree = RowWithComment(irrational, "FREE MEMORY");
    const pascal::ListingRow* rationalFree = RowWithComment(rational, "FREE MEMORY");
    ASSERT_TRUE(irrationalFree && rationalFree);
    EXPECT_EQ(irrationalFree->AddressText, rationalFree->AddressText);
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
            for (const pascal::OperatorEntry& entry : compiler.Result().Operators.Entries)
                found = found || entry.Name == shown.text;
        }
        for (int r = 1; r <= compiler.Result().LastRow && shown.column != Operator && !found; ++r) {
            const pascal::ListingRow& row = compiler.Result().Code.Rows[r];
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

// Compiles example "Example <label>: ..." on the bench: empty on success.
std::string CompileExample(ExampleCompiler& bench, const std::string& label) {
    const size_t n = ExampleIndex(label);
    if (n >= Collection().examples.size()) return "there is no example " + label;
    return bench.Compile(Collection().examples[n]);
}

// The number of code-table rows of the operator entry named `name` (the
// last whose name holds it), or -1.
int RowsOfOperator(const ExampleCompiler& bench, const std::string& name) {
    const pascal::OperatorList& list = bench.Result().Operators;
    for (int k = static_cast<int>(list.Entries.size()) - 1; k >= 0; --k) {
        if (list.Entries[k].Name.find(name) != std::string::npos)
            return list.EntryOrEnd(k + 1).FirstRow - list.Entries[k].FirstRow;
    }
    return -1;
}

// The rows of a cycle: from the target of the jump or branch that leads
// back, to that jump; 0 when no row leads back.
int RowsOfCycle(const ExampleCompiler& bench) {
    const pascal::CompileResult& result = bench.Result();
    for (int r = 1; r <= result.LastRow; ++r) {
        const pascal::ListingRow& row = result.Code.Rows[r];
        const size_t arrow = row.AsmText.find("==> ");
        if (arrow == std::string::npos) continue;
        const std::string target = row.AsmText.substr(arrow + 4, 4);
        if (target >= row.AddressText) continue;
        for (int t = 1; t < r; ++t) {
            if (result.Code.Rows[t].AddressText == target) return r - t + 1;
        }
    }
    return 0;
}

// Examples 37 to 39 compute 15! with WHILE, REPEAT and FOR. The comment of
// example 39 counts the rows that each cycle needs besides its body
// F := F * I, and the instructions that each whole run takes.
TEST(Examples, TheForCycleNeedsTheFewestRowsAndSteps) {
    struct Cycle {
        const char* example;
        int controlRows;
        uint64_t steps;
    };
    const Cycle cycles[] = {{"37", 10, 473}, {"38", 9, 454}, {"39", 6, 410}};
    for (const Cycle& cycle : cycles) {
        const std::string example = std::string("Example ") + cycle.example;
        ExampleCompiler bench({});
        ASSERT_EQ(CompileExample(bench, cycle.example), "") << example;
        const int bodyRows = RowsOfOperator(bench, "F := ");  // F := F * I
        ASSERT_GT(bodyRows, 0) << example;
        EXPECT_EQ(RowsOfCycle(bench) - bodyRows, cycle.controlRows) << example;
        const examples::RunOutcome run = bench.Run();
        EXPECT_TRUE(run.ended) << example;
        EXPECT_EQ(run.screen, std::vector<std::string>{"15! = 1307674368000"}) << example;
        EXPECT_EQ(run.steps, cycle.steps) << example;
    }
    ExampleCompiler forCycle({});
    ASSERT_EQ(CompileExample(forCycle, "39"), "");
    EXPECT_EQ(RowsOfOperator(forCycle, "the end of FOR construction"), 6);
}

// An element with a constant index has a fixed address: its assignment loads
// that address and needs none of the index rows of a variable index.
TEST(Examples, AConstantIndexNeedsNoIndexRows) {
    struct Element {
        const char* example;
        const char* assignment;
    };
    const Element elements[] = {{"16", "N['a'] := "}, {"43", "A[1] := "}};
    for (const Element& element : elements) {
        const std::string example = std::string("Example ") + element.example;
        ExampleCompiler bench({});
        ASSERT_EQ(CompileExample(bench, element.example), "") << example;
        const pascal::OperatorList& list = bench.Result().Operators;
        bool found = false;
        for (size_t k = 0; k < list.Entries.size(); ++k) {
            if (list.Entries[k].Name.rfind(element.assignment, 0) != 0) continue;
            found = true;
            const int first = list.Entries[k].FirstRow;
            const int end = list.EntryOrEnd(static_cast<int>(k) + 1).FirstRow;
            EXPECT_EQ(bench.Result().Code.Rows[first].CommentText.find("address of result"),
                      list.Entries[k].Name.size() + 1)
                << example;
            for (int r = first; r < end; ++r) {
                EXPECT_EQ(bench.Result().Code.Rows[r].CommentText.find("index"), std::string::npos)
                    << example << ": " << bench.Result().Code.Rows[r].CommentText;
            }
        }
        EXPECT_TRUE(found) << example << ": no operator " << element.assignment;
    }
}

}  // namespace
