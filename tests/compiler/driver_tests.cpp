// The driver: prologue, library, header, declaration sections, END handling
// and the closing rows; the messages of the program structure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compiler_fixture.h"
#include "tests/support/temp_folder.h"

namespace pascal {
namespace {

using DriverTest = CompilerTest;

// Compiles whole programs and checks the frame the driver puts around them: the prologue, the
// library, the closing TRAP and the rows for free memory and variables. The listing rows, the
// bytes in machine memory and the operator entries are three views of the same layout, and their
// expected numbers have to agree. Other tests cover the position of structure errors, libraries
// that are absent or malformed, and compiling again into a result already used. Most sources use
// MY PROC as the main part, because an empty BEGIN END is refused.
const std::vector<ListingRow> Prologue = {
    {"0000", "E3 6E 000C", "SETL $6E, 000C", "set RTL addres to call subs"},
    {"0004", "9F 6F 6E 00", "GO $6F, $6E, 00", "call initialization sub"},
    {"0008", "F0 00000B", "JMP ==> 0034", "to main program"},
    {"000C", "", "...", "run-time library"},
};

// Takes the first list by value, so the shared Prologue is copied and stays unchanged.
std::vector<ListingRow> Join(std::vector<ListingRow> a, const std::vector<ListingRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct ProgramRows {
    std::vector<std::string> source;
    std::vector<ListingRow> rows;  // from row 1
};

TEST_F(DriverTest, ProgramsAndTheirRows) {
    const ListingRow trap34 = {"0034", "00 00 00 00", "TRAP 0", "exit to system"};
    const ListingRow free38 = {"0038", "", "...", "FREE MEMORY"};
    // MY PROC adds no row, so the TRAP stands directly at 0x34. The jump at 8 counts in words of
    // four bytes: 0x0B gives 8 + 44 = 0x34, and with a typed constant in between 0x0C gives 8 + 48
    // = 0x38. Variable rows go by rising address, so the last one declared comes first. Keywords
    // are accepted in small letters too.
    const ProgramRows cases[] = {
        {{"PROGRAM P;", "BEGIN", "  MY PROC", "END."}, Join(Prologue, {trap34, free38})},
        // Everything up to the first ";" is the name; text after "END." is not read.
        {{"program P Q R; begin my proc end. X :=", "BEGIN"}, Join(Prologue, {trap34, free38})},
        {{"PROGRAM P;", "BEGIN MY PROC END", "  ."}, Join(Prologue, {trap34, free38})},
        {{"PROGRAM P; VAR A,B:INTEGER; C:CHAR;", "BEGIN MY PROC END."},
         Join(Prologue, {trap34,
                         free38,
                         {"03FB", "", "???", "variable   C"},
                         {"03FC", "", "???", "variable   B"},
                         {"03FE", "", "???", "variable   A"}})},
        // Registers hold no memory: no variable rows.
        {{"PROGRAM P; CONST N=10; BEGIN MY PROC END."}, Join(Prologue, {trap34, free38})},
        {{"PROGRAM P; CONST C:CHAR='x';", "BEGIN MY PROC END."},
         {Prologue[0],
          Prologue[1],
          {"0008", "F0 00000C", "JMP ==> 0038", "to main program"},
          Prologue[3],
          {"0034", "78", "\"x\"", "variable C"},
          {"0038", "00 00 00 00", "TRAP 0", "exit to system"},
          {"003C", "", "...", "FREE MEMORY"}}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Compile(c.source)) << c.source[0] << ": " << result.Message;
        EXPECT_EQ(result.Message, "SUCCESSFUL COMPILATION");
        // Compares the whole listing up to LastRow, so a surplus row fails as well as a wrong one.
        EXPECT_EQ(RowsFrom(1), c.rows) << c.source[0];
    }
}

TEST_F(DriverTest, ProgramImageInMainMemory) {
    ASSERT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    // The three prologue instructions, high byte first, followed by the first word of the library
    // at 0x0C.
    const uint8_t prologue[] = {0xE3, 0x6E, 0x00, 0x0C, 0x9F, 0x6F, 0x6E, 0x00,
                                0xF0, 0x00, 0x00, 0x0B, 0xE3, 0x6D, 0x00, 0x00};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Byte(i), prologue[i]) << i;
    EXPECT_EQ(Byte(0x30), 0x9E);  // the library's last word
    for (int i = 0x34; i < 0x38; ++i) EXPECT_EQ(Byte(i), 0) << i;
    // The first address after the TRAP, where free memory begins.
    EXPECT_EQ(result.CodeAddress, 0x38);
}

TEST_F(DriverTest, OperatorEntries) {
    ASSERT_TRUE(Compile({"PROGRAM P; VAR A:INTEGER;", "BEGIN", " MY PROC END."}));
    struct Expected {
        const char* name;
        int address, row;
    };
    // BEGIN and END. share an address and a row because no code lies between them. The jump over
    // the library is counted with the library, so that entry starts at 8 and not at 0x0C.
    const Expected expected[] = {{"Initialization", 0, 1}, {"RTL with jump over it", 8, 3},
                                 {"BEGIN", 0x34, 5},       {"END.", 0x34, 5},
                                 {"FREE MEMORY", 0x38, 6}, {"variables", 0x3FE, 7}};
    ASSERT_EQ(result.Operators.Entries.size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(result.Operators.Entries[k].Name, expected[k].name);
        EXPECT_EQ(result.Operators.Entries[k].StartAddress, expected[k].address) << k;
        EXPECT_EQ(result.Operators.Entries[k].FirstRow, expected[k].row) << k;
    }
    // End closes the last entry: the end of main memory and the row after the last one.
    EXPECT_EQ(result.Operators.End.StartAddress, 1024);
    EXPECT_EQ(result.Operators.End.FirstRow, 8);
    // BEGIN's entry records where the first statement begins (blanks skipped).
    EXPECT_EQ(result.Operators.Entries[2].SourceLine, 3);
    EXPECT_EQ(result.Operators.Entries[2].SourceColumn, 2);
    // One successful compilation asks the view once to select the first operator and once to
    // scroll the code table to row 1.
    EXPECT_EQ(events.selected, std::vector<int>{0});
    EXPECT_EQ(events.scrolled, std::vector<int>{1});
}

struct ProgramError {
    std::vector<std::string> source;
    const char* message;
    int line, column;
};

TEST_F(DriverTest, StructureErrors) {
    // At the end of the text the column is one past the last character: 12 for the 11 characters
    // of "  PROGRAM P". A keyword must end before the next name, so BEGINA is not taken as BEGIN.
    // A "{" inside an open comment is itself the error, in column 16. After the final END a "." is
    // required; with ";" the END in column 26 is reported.
    const ProgramError cases[] = {
        {{""}, "PROGRAM expected", 1, 1},
        {{"PROGRAM;"}, "PROGRAM expected", 1, 1},
        {{"  PROGRAM P"}, "; expected", 1, 12},
        {{"PROGRAM P;", "X"}, "declaration error", 2, 1},
        {{"PROGRAM P; PROCEDURE Q;"}, "not realized", 1, 12},
        {{"PROGRAM P; FUNCTION F;"}, "not realized", 1, 12},
        {{"PROGRAM P; BEGIN END."}, "variable expected", 1, 18},
        {{"PROGRAM P; BEGINA:=1 END."}, "declaration error", 1, 12},
        {{"PROGRAM P; BEGIN MY PROC END;"}, "END without BEGIN", 1, 26},
        {{"PROGRAM P; BEGIN MY PROC"}, "variable expected", 1, 25},
        {{"PROGRAM P; BEGIN 5"}, "variable expected", 1, 18},
        {{"PROGRAM P; { a { b }"}, "} expected", 1, 16},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Compile(c.source)) << c.source[0];
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.Message, c.message) << c.source[0];
        EXPECT_EQ(result.Line, c.line) << c.source[0];
        EXPECT_EQ(result.Column, c.column) << c.source[0];
    }
}

// Gives each test its own temporary folder for library files. UseLibrary has to come before
// Compile, which reads the file named in the setup at that time.
class LibraryTest : public DriverTest {
  protected:
    mmix::test::TempFolder folder;
    void UseLibrary(const std::string& text) { setup.LibraryFile = folder.Write("lib.cod", text); }
};

TEST_F(LibraryTest, MissingLibraryAbandonsTheCompilation) {
    // Nothing is written under this name. The message speaks of LIB.COD whatever the file in the
    // setup is called.
    setup.LibraryFile = folder / "none.cod";
    EXPECT_FALSE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    EXPECT_EQ(result.Library, LibraryStatus::NotFound);
    EXPECT_EQ(result.Message, "File LIB.COD not found");
    EXPECT_EQ(events.boxes, std::vector<std::string>{"File LIB.COD not found"});
}

TEST_F(LibraryTest, AFolderIsNoLibrary) {
    // A path that exists but is a folder counts as not found, not as a library of bad size.
    setup.LibraryFile = folder.Path();
    EXPECT_FALSE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    EXPECT_EQ(result.Library, LibraryStatus::NotFound);
    EXPECT_EQ(result.Message, "File LIB.COD not found");
}

TEST_F(LibraryTest, BrokenLibrariesAreReported) {
    // The first text holds three bytes, not a whole word of four; the second has the right length
    // but ends in characters that are not hexadecimal digits. The empty one is left out of the
    // failing loop and used at the end, where it must succeed.
    const char* broken[] = {"E36D00\n", "E36D00XY\n", ""};
    std::string huge;
    // 260 words are 1040 bytes, more than the 1024 of main memory even without the prologue.
    for (int i = 0; i < 260; ++i) huge += "00000000\n";  // more than main RAM holds
    for (const std::string& text : {std::string(broken[0]), std::string(broken[1]), huge}) {
        // The recorder collects boxes over all compilations, so it is emptied to check that each
        // failure shows exactly one.
        events.boxes.clear();
        UseLibrary(text);
        EXPECT_FALSE(Compile({"PROGRAM P; BEGIN MY PROC END."})) << text.substr(0, 10);
        EXPECT_EQ(result.Library, LibraryStatus::BadSize);
        EXPECT_EQ(result.Message, "Error in LIB.COD file");
        EXPECT_EQ(events.boxes, std::vector<std::string>{"Error in LIB.COD file"});
    }
    // Blanks, a last odd digit and an empty file are accepted.
    UseLibrary("E3 6D 00 00\n\n1");
    EXPECT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."})) << result.Message;
    // One word of library lies at 0x0C, so the main program starts at 0x10; the odd digit adds no
    // byte.
    EXPECT_EQ(result.Code.Rows[3].AsmText, "JMP ==> 0010");
    UseLibrary(broken[2]);
    EXPECT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."})) << result.Message;
    EXPECT_EQ(result.Library, LibraryStatus::Loaded);
}

TEST_F(DriverTest, RecompilationStartsAfresh) {
    // Calls the free function, not the fixture's method of the same name. Both calls share the
    // memory and the result, so whatever the second one fails to reset would show.
    ASSERT_TRUE(
        pascal::Compile(U"PROGRAM P; VAR A,B,C:INT64; BEGIN MY PROC END.", setup, memory, result));
    const int lastBefore = result.LastRow;
    ASSERT_TRUE(pascal::Compile(U"PROGRAM P; BEGIN MY PROC END.", setup, memory, result));
    EXPECT_LT(result.LastRow, lastBefore);
    // A fresh list, not one appended to the entries of the first program.
    EXPECT_EQ(result.Operators.Entries.size(), 6u);
    EXPECT_TRUE(result.Symbols.Variables.empty());
    // The rows of the longer listing are cleared; their addresses stay.
    EXPECT_EQ(result.Code.Rows[lastBefore].AsmText, "");
    // The first listing had nine rows: four of prologue, the TRAP, free memory and three
    // variables. Its last is A, which has the highest address, 0x400 - 8 = 0x3F8.
    EXPECT_EQ(result.Code.Rows[lastBefore].AddressText, "03F8");
}

// The result describes each operator by its rows, addresses and program text,
// and each declared name by its type and storage.
TEST_F(DriverTest, TheResultDescribesOperatorsAndNames) {
    // The constant N is used as an array bound. K is aligned from 0x34 to 0x38 and takes rows 5
    // and 6, so the statements begin at address 0x40 and row 7.
    const std::u32string text =
        U"PROGRAM P;\n"
        U"CONST N=3; K:INT64=-5;\n"
        U"VAR A:ARRAY[1..N] OF INTEGER; C:CHAR;\n"
        U"BEGIN\n"
        U"  C := 'x';\n"
        U"  A[2] := 7\n"
        U"END.\n";
    ASSERT_TRUE(pascal::Compile(text, setup, memory, result)) << result.Message;
    ASSERT_EQ(result.Operators.Entries[4].Name, "C := ... ");
    EXPECT_EQ(result.Operators.Span(4),
              (OperatorSpan{"C := ... ", 7, 10, 0x40, 0x4C, {5, 3}, {6, 3}}));
    // The last statement's text has no recorded end, END. no text.
    EXPECT_EQ(result.Operators.Span(5),
              (OperatorSpan{"A[2] := ... ", 10, 13, 0x4C, 0x58, {6, 3}, {0, 0}}));
    EXPECT_EQ(result.Operators.Span(6), (OperatorSpan{"END.", 13, 14, 0x58, 0x5C, {0, 0}, {0, 0}}));

    // A's address is that of its element 0; K lies in the code area.
    const DeclaredVariable a{.Letter = 'A',
                             .Type = TypeArray + TypeInteger,
                             .Address = 0x3F8,
                             .ElementSize = 2,
                             .IndexType = TypeInteger,
                             .IndexMin = 1,
                             .IndexMax = 3};
    const DeclaredVariable c{.Letter = 'C', .Type = TypeChar, .Address = 0x3F9, .ElementSize = 1};
    const DeclaredVariable k{.Letter = 'K',
                             .Type = TypeInt64,
                             .Address = 0x38,
                             .ElementSize = 8,
                             .TypedConstant = true,
                             .Initial = -5};
    // The order is by letter, although K is declared first. A typed constant is listed here among
    // the variables, and only the untyped N among the constants. A's three INTEGERs start at
    // 0x3FA, so its element 0 is at 0x3F8, and C lies just below them at 0x3F9.
    EXPECT_EQ(result.Symbols.Variables, (std::vector<DeclaredVariable>{a, c, k}));
    EXPECT_EQ(result.Symbols.Constants,
              (std::vector<DeclaredConstant>{{.Letter = 'N', .Type = TypeInteger, .Value = 3}}));

    setup.Options.varInReg = true;
    ASSERT_TRUE(pascal::Compile(text, setup, memory, result)) << result.Message;
    // C gets the first register, $20, although A is declared before it, because an array uses up
    // no register. Its address keeps the default value.
    const DeclaredVariable inRegister{
        .Letter = 'C', .Type = TypeChar, .Register = 0x20, .ElementSize = 1};
    EXPECT_EQ(result.Symbols.Variables[1], inRegister) << "arrays stay in memory";
}

}  // namespace
}  // namespace pascal
