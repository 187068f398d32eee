#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "compiler/source_text.h"
#include "example_file.h"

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
    pascal::Compiler compiler{memory};

    explicit ExampleCompiler(const pascal::CompilerOptions& options) {
        memory.InitMachineMemory(TARN_LIBRARY_DIR);
        compiler.LibraryFile = std::string(TARN_LIBRARY_DIR) + "/lib.cod";
        compiler.Options = options;
    }

    // Empty when the example compiles, else where and why it failed.
    std::string Compile(const std::vector<std::string>& lines) {
        compiler.SetSource(lines);
        compiler.CodeTable.Reset();
        if (pascal::CheckSourceLines(lines, compiler) && compiler.CompileProgram()) return "";
        return std::to_string(compiler.ScanLine) + ":" + std::to_string(compiler.ScanColumn) +
               ": " + compiler.ErrorMessage + "\n  " + pascal::MarkedLine(compiler);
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
    EXPECT_EQ(irrational.compiler.FreeTop, 0x3DC);
    ExampleCompiler rational({});
    ASSERT_EQ(rational.Compile(c.examples[15]), "");
    EXPECT_EQ(rational.compiler.FreeTop, 0x3EB);
}

}  // namespace
