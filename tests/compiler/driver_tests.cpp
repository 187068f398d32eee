// The driver: prologue, library, header, declaration sections, END handling
// and the closing rows; the messages of the program structure.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compiler_fixture.h"

namespace pascal {
namespace {

using DriverTest = CompilerTest;

const std::vector<ListingRow> Prologue = {
    {"0000", "E3 6E 000C", "SETL $6E, 000C", "set RTL addres to call subs"},
    {"0004", "9F 6F 6E 00", "GO $6F, $6E, 00", "call initialization sub"},
    {"0008", "F0 00000B", "JMP ==> 0034", "to main program"},
    {"000C", "", "...", "run-time library"},
};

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
        ASSERT_TRUE(Compile(c.source)) << c.source[0] << ": " << compiler.ErrorMessage;
        EXPECT_EQ(compiler.ErrorMessage, "SUCCESSFUL COMPILATION");
        EXPECT_EQ(RowsFrom(1), c.rows) << c.source[0];
    }
}

TEST_F(DriverTest, ProgramImageInMainMemory) {
    ASSERT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    const uint8_t prologue[] = {0xE3, 0x6E, 0x00, 0x0C, 0x9F, 0x6F, 0x6E, 0x00,
                                0xF0, 0x00, 0x00, 0x0B, 0xE3, 0x6D, 0x00, 0x00};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(Byte(i), prologue[i]) << i;
    EXPECT_EQ(Byte(0x30), 0x9E);  // the library's last word
    for (int i = 0x34; i < 0x38; ++i) EXPECT_EQ(Byte(i), 0) << i;
    EXPECT_EQ(compiler.CodeAddress, 0x38);
}

TEST_F(DriverTest, OperatorEntries) {
    ASSERT_TRUE(Compile({"PROGRAM P; VAR A:INTEGER;", "BEGIN", " MY PROC END."}));
    struct Expected {
        const char* name;
        int address, row;
    };
    const Expected expected[] = {{"Initialization", 0, 1}, {"RTL with jump over it", 8, 3},
                                 {"BEGIN", 0x34, 5},       {"END.", 0x34, 5},
                                 {"FREE MEMORY", 0x38, 6}, {"variables", 0x3FE, 7}};
    ASSERT_EQ(compiler.Operators.Entries.size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_EQ(compiler.Operators.Entries[k].Name, expected[k].name);
        EXPECT_EQ(compiler.Operators.Entries[k].StartAddress, expected[k].address) << k;
        EXPECT_EQ(compiler.Operators.Entries[k].FirstRow, expected[k].row) << k;
    }
    EXPECT_EQ(compiler.Operators.End.StartAddress, 1024);
    EXPECT_EQ(compiler.Operators.End.FirstRow, 8);
    // BEGIN's entry records where the first statement begins (blanks skipped).
    EXPECT_EQ(compiler.Operators.Entries[2].SourceLine, 3);
    EXPECT_EQ(compiler.Operators.Entries[2].SourceColumn, 2);
    EXPECT_EQ(events.selected, std::vector<int>{0});
    EXPECT_EQ(events.scrolled, std::vector<int>{1});
}

struct ProgramError {
    std::vector<std::string> source;
    const char* message;
    int line, column;
};

TEST_F(DriverTest, StructureErrors) {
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
        EXPECT_TRUE(compiler.ErrorFlag);
        EXPECT_EQ(compiler.ErrorMessage, c.message) << c.source[0];
        EXPECT_EQ(compiler.ScanLine, c.line) << c.source[0];
        EXPECT_EQ(compiler.ScanColumn, c.column) << c.source[0];
    }
}

class LibraryTest : public DriverTest {
  protected:
    std::filesystem::path folder = TempPath("compiler-tests-");
    LibraryTest() { std::filesystem::create_directories(folder); }
    ~LibraryTest() override { std::filesystem::remove_all(folder); }
    void UseLibrary(const std::string& text) {
        compiler.LibraryFile = folder / "lib.cod";
        std::ofstream(compiler.LibraryFile, std::ios::binary) << text;
    }
};

TEST_F(LibraryTest, MissingLibraryAbandonsTheCompilation) {
    compiler.LibraryFile = folder / "none.cod";
    EXPECT_FALSE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    EXPECT_EQ(compiler.Library, LibraryStatus::NotFound);
    EXPECT_EQ(compiler.ErrorMessage, "File LIB.COD not found");
    EXPECT_EQ(events.boxes, std::vector<std::string>{"File LIB.COD not found"});
}

TEST_F(LibraryTest, AFolderIsNoLibrary) {
    compiler.LibraryFile = folder;
    EXPECT_FALSE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    EXPECT_EQ(compiler.Library, LibraryStatus::NotFound);
    EXPECT_EQ(compiler.ErrorMessage, "File LIB.COD not found");
}

TEST_F(LibraryTest, BrokenLibrariesAreReported) {
    const char* broken[] = {"E36D00\n", "E36D00XY\n", ""};
    std::string huge;
    for (int i = 0; i < 260; ++i) huge += "00000000\n";  // more than main RAM holds
    for (const std::string& text : {std::string(broken[0]), std::string(broken[1]), huge}) {
        events.boxes.clear();
        UseLibrary(text);
        EXPECT_FALSE(Compile({"PROGRAM P; BEGIN MY PROC END."})) << text.substr(0, 10);
        EXPECT_EQ(compiler.Library, LibraryStatus::BadSize);
        EXPECT_EQ(compiler.ErrorMessage, "Error in LIB.COD file");
        EXPECT_EQ(events.boxes, std::vector<std::string>{"Error in LIB.COD file"});
    }
    // Blanks, a last odd digit and an empty file are accepted.
    UseLibrary("E3 6D 00 00\n\n1");
    EXPECT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."})) << compiler.ErrorMessage;
    EXPECT_EQ(compiler.CodeTable.Rows[3].AsmText, "JMP ==> 0010");
    UseLibrary(broken[2]);
    EXPECT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."})) << compiler.ErrorMessage;
    EXPECT_EQ(compiler.Library, LibraryStatus::Loaded);
}

TEST_F(DriverTest, RecompilationStartsAfresh) {
    ASSERT_TRUE(Compile({"PROGRAM P; VAR A,B,C:INT64; BEGIN MY PROC END."}));
    const int rowsBefore = compiler.RowNumber;
    ASSERT_TRUE(Compile({"PROGRAM P; BEGIN MY PROC END."}));
    EXPECT_LT(compiler.RowNumber, rowsBefore);
    EXPECT_EQ(compiler.Operators.Entries.size(), 6u);
    EXPECT_FALSE(compiler.IsVariable('A'));
    // The rows of the longer listing are cleared; their addresses stay.
    EXPECT_EQ(compiler.CodeTable.Rows[rowsBefore - 1].AsmText, "");
}

}  // namespace
}  // namespace pascal
