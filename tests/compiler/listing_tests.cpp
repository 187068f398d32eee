// The assembler listing written from the code table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "compiler_fixture.h"
#include "tests/support/temp_folder.h"

namespace pascal {
namespace {

// Writes the listing of a compiled program, or of rows made by hand, to a file in a temporary
// folder and compares the whole file with the expected text. WriteAssemblerText works from result,
// so that must be filled first, by Compile or by the compiler's row methods together with LastRow.
class ListingTest : public CompilerTest {
  protected:
    mmix::test::TempFolder folder;
    // Built from folder, so it must stay declared after it: members are initialised in order of
    // declaration.
    std::filesystem::path file = folder / "listing.asm";

    std::string Written() { return mmix::test::ReadWhole(file); }
};

TEST_F(ListingTest, ProgramListing) {
    ASSERT_TRUE(Compile({"PROGRAM P; CONST D:DOUBLE=2; VAR A:INTEGER;", "BEGIN MY PROC END."}));
    ASSERT_TRUE(WriteAssemblerText(result, file));
    // D fills eight bytes from 0038 and takes two rows, so the main program starts at 0040; A has
    // the top two bytes, 1024 - 2 = 03FE.
    EXPECT_EQ(Written(),
              "Addr Assembler         Comments\r\n"
              "0000 SETL $6E, 000C    set RTL addres to call subs\r\n"
              "0004 GO $6F, $6E, 00   call initialization sub\r\n"
              "0008 JMP ==> 0040      to main program\r\n"
              "000C ...               run-time library\r\n"
              "0038                   variable D\r\n"
              "003C                   (DOUBLE)\r\n"
              "0040 TRAP 0            exit to system\r\n"
              "0044 ...               FREE MEMORY\r\n"
              "03FE ???               variable   A\r\n");
}

TEST_F(ListingTest, LongAssemblerTextIsCutAndEmptyCommentEndsTheLine) {
    compiler.AsmText = std::string("BNZ $01, ==> 0040");
    compiler.WriteRow();
    compiler.CodeAddress = 0x24;
    // 17 characters plus 1234 make 21; the listing's column shows 18 of them, up to the 1.
    compiler.PatchJump(1, 0x1234, 0);  // the text grows past the slot width
    compiler.CommentText = std::string("c");
    compiler.WriteRow();
    result.LastRow = compiler.RowNumber - 1;  // as a compilation leaves it
    ASSERT_TRUE(WriteAssemblerText(result, file));
    EXPECT_EQ(Written(),
              "Addr Assembler         Comments\r\n"
              "0000 BNZ $01, ==> 00401\r\n"
              "0024                   c\r\n");
}

TEST_F(ListingTest, UnwritableFileIsReported) {
    EXPECT_FALSE(WriteAssemblerText(result, file / "no" / "such.asm"));
}

}  // namespace
}  // namespace pascal
