// Hints: each program is compiled as the Compile command compiles it; the
// message and its position stay the compiler's own, and the hint names the
// slip behind them.

#include <gtest/gtest.h>

#include "compiler/hint_context.h"
#include "compiler/hints.h"
#include "compiler/source_text.h"
#include "compiler/types.h"
#include "compiler_fixture.h"

namespace pascal {
namespace {

// A program with one variable of each type; its statements start in line 4.
std::string Main(const std::string& statements) {
    return "PROGRAM P;\nVAR I,J:INTEGER; X:DOUBLE; C:CHAR; B:BOOLEAN; L:INT64;\nBEGIN\n" +
           statements + "\nEND.\n";
}

struct Case {
    std::string text;
    // Compared to the letter, blanks included: " primary type expected" begins with one and
    // "syntax  error" has two in the middle.
    std::string message;
    int line, column;
    std::string hint;  // empty: no hint
};

class Hints : public CompilerTest {
  protected:
    // Compiles each program, which must fail, and compares message, position and hint. The checks
    // are EXPECTs, so one wrong case does not hide the others, and the program text printed with a
    // failure tells which case it was. The fixture's setup, memory and result serve all cases in
    // turn, so result is examined before the next program is compiled.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The compiler and the hint must get the same text, since the line and column in
            // result are looked up in it.
            const std::u32string text = FromMachineText(c.text);
            // The namespace is spelled out because the fixture has a Compile of its own, which
            // would hide this function inside the class.
            EXPECT_FALSE(pascal::Compile(text, setup, memory, result)) << c.text;
            EXPECT_EQ(result.Message, c.message) << c.text;
            EXPECT_EQ(result.Line, c.line) << c.text;
            EXPECT_EQ(result.Column, c.column) << c.text;
            EXPECT_EQ(CompileHint(text, result), c.hint) << c.text;
        }
    }
};

// The hint often has to say something other than the message. For J := -I the compiler reports an
// error in a constant at column 8, the minus sign, since it takes the sign as the start of a
// number; the hint gives the form that works, 0 - I, with the name taken from the program.
TEST_F(Hints, TheMessagesThatPuzzleAStudentNameTheSlip) {
    std::string tooLong;
    // One line more than the 20 allowed. The text holds comments and no PROGRAM, yet the message
    // is about the number of lines, so that limit is met before the heading is looked for.
    for (int k = 0; k < 21; ++k) tooLong += "{ line }\n";
    // Columns point at the character that does not fit: in X := 1.0E+99 column 12 is the plus
    // sign, and in 'it''s' column 15 is the second apostrophe, because the text has already ended
    // at the first one in column 14.
    Check({
        {Main("  I := 1\n  J := 2"), "error in constant", 5, 3,
         "a ';' may be missing at the end of line 4"},
        {Main("  J := -I"), "error in constant", 4, 8,
         "a minus sign stands only before a number: write 0 - I"},
        {Main("  FOR I := 1 TO 5 DO\n    IF I > 2 THEN J := J + 1"), "invalid value", 5, 5,
         "structured statements cannot be nested: move the IF out of the FOR"},
        {Main("  X := 1.0E+99"), "error in constant", 4, 12,
         "write a number's exponent as E5 or E-5"},
        {Main("  WRITELN(1)"), "' or variable expected", 4, 11,
         "WRITE takes a variable or a text, no number: write the text '1'"},
        {Main("  WRITELN('it''s')"), "expected )", 4, 15,
         "a text cannot hold an apostrophe, not even one written twice"},
        {Main("  IF X > 2 THEN I := 1"), "type mismatch", 4, 10,
         "compare a DOUBLE with a real number: write 2.0"},
        // The editor's text may hold a pasted tab; a file's tabs are expanded.
        {Main("\tI := 1"), "variable expected", 4, 1, "a tab is no blank here: indent with blanks"},
        {tooLong, "decrease number of lines", 20, 1, "a program has at most 20 lines"},
    });
}

TEST_F(Hints, ProgramStructureAndStatements) {
    Check({
        {Main("  WRITELN(I)\n  J := 2"), "; or END. expected", 5, 3,
         "a ';' may be missing at the end of line 4"},
        {Main("  I := J\n  J := 2"), "invalid construction", 5, 3,
         "a ';' may be missing at the end of line 4"},
        {"PROGRAM P;\nVAR I:INTEGER\nBEGIN\n  I := 1\nEND.", "expected ;", 3, 1,
         "a ';' may be missing at the end of line 2"},
        {Main("  I := 1 J := 2"), "error in constant", 4, 10, "a ';' may be missing before J"},
        {Main("  IF I > 1 THEN I := 1;\n  ELSE I := 2"), "variable expected", 5, 3,
         "a ';' ends the IF: remove the ';' before ELSE"},
        {Main("  FOR I := 1 TO 5\n    J := 2"), "error in constant", 5, 5,
         "the FOR needs DO before its statement"},
        {Main("  FOR I := 1 TO J\n    J := 2"), "syntax  error", 5, 5,
         "the FOR needs DO before its statement"},
        {Main("  WHILE I < 5\n    I := I + 1"), "invalid construction", 5, 5,
         "the WHILE needs DO before its statement"},
        {Main("  IF I < J I := 1"), "invalid construction", 4, 12,
         "the IF needs THEN before its statement"},
        {Main("  FOR I := 1 UPTO 5 DO J := 1"), "error in constant", 4, 14,
         "a FOR counts from its start value TO or DOWNTO its end value"},
        {Main("  REPEAT I := 1"), "syntax  error", 5, 1, "the REPEAT needs UNTIL and a condition"},
        {Main("  FOR I := 1 TO 5 DO\n  BEGIN J := 2; WHILE J > 1 DO J := 1 END"), "invalid value",
         5, 17, "structured statements cannot be nested: move the WHILE out of the FOR"},
        {Main("  REPEAT\n    IF I > 1 THEN J := 1\n  UNTIL I > 5"), "invalid value", 5, 5,
         "structured statements cannot be nested: move the IF out of the REPEAT"},
        {Main("  REPEAT BEGIN I := I + 1 END\n  UNTIL I > 5"), "invalid value", 4, 10,
         "REPEAT needs no BEGIN: its statements stand before UNTIL"},
        {Main("  BEGIN I := 1 END"), "variable expected", 4, 3,
         "BEGIN ... END stands only after THEN, ELSE or DO"},
        {Main("  IF B THEN BEGIN I := 1 ELSE I := 2 END"), "END expected", 4, 26,
         "the BEGIN ... END of the THEN part ends before the ELSE"},
        {Main("  I := 1;;"), "variable expected", 4, 10, "two ';' in a row: remove one"},
        {"PROGRAM P;\nCONST K=42;;\nBEGIN\n  WRITELN(K)\nEND.", "constant name expected", 2, 12,
         "two ';' in a row: remove one"},
        {Main("  := 1"), "variable expected", 4, 3,
         "an assignment begins with the name of its variable"},
        {Main("  I := 0.0\n  FOR I := 1 TO 5 DO J := 1"), "constant overflow", 5, 3,
         "a ';' may be missing at the end of line 4"},
        {"PROGRAM P;\nBEGIN\n  WRITELN('a')\nED.", "; or END. expected", 4, 1,
         "ED is no reserved word, and names are single letters A to Z"},
        {"PROGRAM P;\nBEGIN\nEND.", "variable expected", 3, 1,
         "a program needs a statement between BEGIN and END."},
        {"PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  I := 1;\n", "variable expected", 4, 10,
         "the program ends with END and a full stop: END."},
        {"PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  I := 1\n", "symbol not found", 4, 9,
         "the program ends with END and a full stop: END."},
        {"PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  I := 1\nEND;", "END without BEGIN", 5, 1,
         "the program's last END takes a full stop: END."},
        {"PROGRAM P\nVAR I:INTEGER;\nBEGIN\n  I := 1\nEND.", "unknown variable", 4, 3,
         "a ';' is missing after the program name"},
        {"PROGRAM P;\nVAR I:INTEGER;\n  I := 1\nEND.", "duplicate identifier", 3, 3,
         "BEGIN is missing before the statements"},
        // The heading ends at the first ";", in a text as well.
        {"PROGRAM P';\nVAR I:INTEGER;\nBEGIN\n  J := 1\nEND.", "unknown variable", 4, 3,
         "J is not declared: give it a type in a VAR section"},
    });
}

// Many of these share the message "type mismatch" at column 8, the start of the value, so the hint
// depends on the type of the target and on what is written there. I := X leads to TRUNC and ROUND,
// I := C to ORD and C := 65 to the apostrophes. B := 1 and B := I MOD 2 = 0 even share their
// target; there the second operator decides, and the advice is to split the assignment.
TEST_F(Hints, NumbersTypesAndExpressions) {
    // Where it can, the hint shows the corrected form built from the student's own digits: 1,5
    // becomes 1.5, .5 becomes 0.5, - 5 becomes -5 and +5 becomes 5. The value -32768 is one below
    // the INTEGER range used here and so is an INT64. Names are quoted in capitals, so Sum in the
    // program is SUM in the hint.
    Check({
        {Main("  I := - 5"), "error in constant", 4, 8,
         "write the minus sign right before the number: -5"},
        {Main("  X := 1E"), "error in constant", 4, 10, "write a number's exponent as E5 or E-5"},
        {Main("  X := 1E5-3"), "incorrect exponent", 4, 13,
         "write a number's exponent as E5 or E-5"},
        {Main("  X := 1,5"), "error in constant", 4, 9,
         "a real number is written with a point: 1.5"},
        {Main("  X := .5"), "invalid value", 4, 8, "write a digit before the point: 0.5"},
        {Main("  I := +5"), "invalid value", 4, 8, "a number takes no plus sign: write 5"},
        {Main("  X := 3.14.15"), "constant overflow", 4, 12, "a number has one point at most"},
        {Main("  I := -32768"), "type mismatch", 4, 8,
         "-32768 is an INT64: INTEGER numbers run from -32767 to 32767"},
        {Main("  I := 1.5"), "type mismatch", 4, 8,
         "a number with a point or an E is a DOUBLE: it fits only a DOUBLE"},
        {Main("  I := X"), "type mismatch", 4, 8,
         "a DOUBLE is made whole with TRUNC or ROUND, which give an INT64"},
        {Main("  I := ROUND(X)"), "type mismatch", 4, 8,
         "an INT64 fits an INTEGER only with \"convert INT64 to INTEGER\""},
        {Main("  I := C"), "type mismatch", 4, 8, "ORD gives the number of a CHAR"},
        {Main("  C := 65"), "type mismatch", 4, 8,
         "a CHAR value is a character in apostrophes, as 'A'"},
        {Main("  B := 1"), "type mismatch", 4, 8, "a BOOLEAN value is TRUE or FALSE"},
        {Main("  C := 'ab'"), "expected '", 4, 10,
         "a CHAR holds one character; only WRITE takes a longer text"},
        {Main("  C := \"a\""), "invalid value", 4, 8,
         "a text is written in apostrophes: 'like this'"},
        {Main("  FOR X := 1 TO 5 DO I := 1"), "type mismatch", 4, 7,
         "a FOR variable cannot be a DOUBLE"},
        {Main("  I := I / 2"), "operation do not match type", 4, 10,
         "/ divides DOUBLE values: whole numbers are divided with DIV"},
        {Main("  X := X DIV 2"), "operation do not match type", 4, 10,
         "DIV and MOD divide whole numbers: a DOUBLE is divided with /"},
        {Main("  C := C + 1"), "operation do not match type", 4, 10,
         "a CHAR is counted on with SUCC and PRED, or through ORD and CHR"},
        {Main("  I := 1 + 2 + 3"), "invalid construction", 4, 14,
         "an assignment holds one operator or one comparison: split it in two"},
        {Main("  B := I MOD 2 = 0"), "type mismatch", 4, 8,
         "an assignment holds one operator or one comparison: split it in two"},
        {Main("  I := J * (J + 1)"), "invalid value", 4, 12,
         "parentheses stand only after a function name, as ABS(X)"},
        {Main("  I := ABS (J)"), "invalid value", 4, 8, "write no blank between ABS and ("},
        {Main("  X := SQRT(X)"), "invalid value", 4, 8,
         "the built-in functions are ABS, SQR, ORD, CHR, SUCC, PRED, TRUNC and ROUND"},
        {Main("  I := ABS(J) + 1"), "; expected", 4, 15,
         "a function call stands alone after :=: compute the rest after it"},
        {Main("  I := SQR(J + 1)"), "expected )", 4, 13,
         "a function takes one variable, constant or number"},
        {Main("  I = 1"), ":= expected", 4, 5, "a value is given with :=, and = compares"},
        {Main("  B : TRUE"), ":= expected", 4, 5,
         "a value is given with :=, without a blank between : and ="},
        {Main("  Sum := 1"), "variable expected", 4, 3,
         "SUM is no reserved word, and names are single letters A to Z"},
        {Main("  J := 1;\n  K := J"), "unknown variable", 5, 3,
         "K is not declared: give it a type in a VAR section"},
    });
}

// Words and signs from other languages or other Pascals are recognised by their characters: => at
// column 9 stops at the > sign, while != stops at the ! in column 8. A type mismatch in a
// condition has several causes too: I > X mixes types, I > 40000 has a number too large for
// INTEGER, and I + 1 > J has a calculation on one side.
TEST_F(Hints, ConditionsArraysInputAndOutput) {
    const std::string array = "PROGRAM P;\nVAR A:ARRAY[1..5] OF INTEGER; I:INTEGER;\nBEGIN\n";
    Check({
        {Main("  IF I > X THEN I := 1"), "type mismatch", 4, 10,
         "both sides of a comparison must have the same type"},
        {Main("  IF I > 40000 THEN I := 1"), "type mismatch", 4, 10,
         "40000 is an INT64: INTEGER numbers run from -32767 to 32767"},
        {Main("  IF I THEN I := 1"), "syntax  error", 4, 13,
         "a condition is a comparison or a BOOLEAN variable"},
        {Main("  WHILE NOT B DO B := TRUE"), "; expected", 4, 18,
         "a condition cannot begin with NOT: compare with FALSE instead"},
        {Main("  IF I > 1 AND J > 1 THEN I := 1"), "invalid construction", 4, 16,
         "a condition holds one comparison: keep each in a BOOLEAN variable"},
        {Main("  IF I + 1 > J THEN I := 1"), "type mismatch", 4, 6,
         "a comparison has one operand a side: compute the value first"},
        {Main("  IF (I > 1) THEN I := 1"), "invalid value", 4, 6,
         "a condition is written without parentheses"},
        {Main("  IF I => 1 THEN I := 1"), "invalid value", 4, 9, "write >= for greater or equal"},
        {Main("  IF I =< 1 THEN I := 1"), "invalid value", 4, 9, "write <= for less or equal"},
        {Main("  IF I == 1 THEN I := 1"), "invalid value", 4, 9,
         "a comparison is written with one ="},
        {Main("  IF I != 1 THEN I := 1"), "incorrect condition", 4, 8, "write <> for not equal"},
        {array + "  A[I+1] := 1\nEND.", "expected ]", 4, 6,
         "an index is one variable, constant or number"},
        {array + "  I := A(1)\nEND.", "invalid construction", 4, 9,
         "an array element is written with brackets: A[...]"},
        {Main("  WRITELN('Sum = ', I)"), "expected )", 4, 19,
         "WRITE takes one argument: write each with a WRITE of its own"},
        {Main("  WRITELN(I, J)"), "' or variable expected", 4, 12,
         "WRITE takes one argument: write each with a WRITE of its own"},
        {Main("  WRITELN(I + 1)"), "syntax  error", 4, 13,
         "WRITE takes one variable or one text: compute the value first"},
        {Main("  WRITELN(X:6:2)"), "' or variable expected", 4, 12,
         "WRITE takes no field width: write the variable alone"},
        {Main("  WRITELN()"), "' or variable expected", 4, 11,
         "WRITE needs a variable or a text; WRITELN('') ends a line"},
        {Main("  WRITELN"), "( expected", 5, 1,
         "WRITELN takes ( and an argument; WRITELN('') ends a line"},
        {Main("  WRITE(Sum = ')"), "' or variable expected", 4, 9,
         "the text may lack its opening apostrophe"},
        {Main("  WRITELN(ABS(I))"), "' or variable expected", 4, 11,
         "WRITE takes a variable or a text: assign the value first"},
        {Main("  WRITELN(I"), "syntax  error", 5, 1, "a ')' may be missing after I"},
        {Main("  WRITELN('open)"), "too long text", 5, 5,
         "the text has no closing apostrophe on its line"},
        {Main("  WRITELN('a text of more than thirty-nine characters')"), "too long text", 4, 54,
         "a text holds at most 39 characters: split it over two WRITEs"},
        {Main("  READ(I)"), "READLN expected", 4, 9,
         "READ reads one character; a number is read with READLN"},
        {Main("  READLN(C)"), "READ expected", 4, 11,
         "READLN reads a number; a character is read with READ"},
        {Main("  READLN(B)"), "cannot Read this type", 4, 11,
         "only numbers and characters can be read"},
        {Main("  READLN(I, J)"), "variable expected", 4, 11,
         "READ and READLN read one variable each"},
        {Main("  READLN"), "( expected", 5, 1, "READLN always takes a variable in parentheses"},
    });
}

// Braces and apostrophes act wherever they stand: a { inside a text opens a comment, and an
// apostrophe inside a comment starts a text. The error then turns up far from its cause, so these
// hints name the line of the opening character instead of the reported one.
TEST_F(Hints, DeclarationsCommentsAndTheText) {
    Check({
        {"PROGRAM P;\nCONST N := 5;\nBEGIN\n  WRITELN(N)\nEND.", " primary type expected", 2, 10,
         "a constant is declared with =, as N = 5"},
        {"PROGRAM P;\nVAR I INTEGER;\nBEGIN\n  I := 1\nEND.", ", or : expected", 2, 6,
         "write a ':' between the names and their type"},
        {"PROGRAM P;\nVAR S:STRING;\nBEGIN\n  WRITELN(S)\nEND.", "type expected", 2, 7,
         "the types are INTEGER, CHAR, BOOLEAN, ARRAY, REAL, DOUBLE and INT64"},
        {"PROGRAM P;\nVAR A:ARRAY[1,5] OF INTEGER;\nBEGIN\n  A[1] := 1\nEND.", ".. expected", 2, 14,
         "array bounds are written with .., as [1..5]"},
        {"PROGRAM P;\nVAR Count:INTEGER;\nBEGIN\n  Count := 1\nEND.", "variable name expected", 2,
         5, "COUNT is no reserved word, and names are single letters A to Z"},
        {"PROGRAMHello;\nBEGIN\n  WRITELN('hi')\nEND.", "PROGRAM expected", 1, 1,
         "write a blank after PROGRAM"},
        {"PROGRAM P;\nBEGIN\n  WRITELN('{ is a brace')\nEND.", "symbol } not found", 20, 80,
         "the { in the text in line 3 opens a comment"},
        {"PROGRAM P;\nBEGIN\n  { a { b }\n  WRITELN('a')\nEND.", "} expected", 3, 7,
         "comments do not nest: the one from line 3 is still open"},
        {"PROGRAM P;\nBEGIN\n  { a\n  WRITELN('a')\nEND.", "symbol } not found", 20, 80,
         "the comment opened in line 3 is never closed with }"},
        {"PROGRAM P;\nVAR I:INTEGER;\nBEGIN\n  { don't }\n  i := 1\nEND.", "variable expected", 5,
         3, "an apostrophe in the comment in line 4 starts a text"},
        {"PROGRAM P;\nBEGIN\n" + std::string(81, 'X') + "\nEND.", "too long string", 3, 1,
         "a line has at most 80 characters"},
    });
    // The euro sign is U+20AC, beyond the 256 characters of the machine's set, so the program is
    // written as 32-bit text here; Check starts from a std::string and could not carry it.
    const std::u32string euro = U"PROGRAM P;\nBEGIN\n  WRITELN('\u20AC')\nEND.";
    EXPECT_FALSE(pascal::Compile(euro, setup, memory, result));
    EXPECT_EQ(result.Message, "character not in 8-bit set");
    EXPECT_EQ(CompileHint(euro, result), "the machine knows only the 256 characters of Latin-1");
}

// Where the message says it all, or the text leaves the slip open, nothing
// is added.
TEST_F(Hints, MessagesThatSayItAllGetNoHint) {
    const std::string array = "PROGRAM P;\nVAR A:ARRAY[1..5] OF INTEGER; I:INTEGER;\nBEGIN\n";
    // These guard against hints that guess. WRITELN('hi' has the same message, "expected )", as
    // WRITELN('Sum = ', I), but no second argument follows, so nothing is added. Likewise 2I gives
    // "error in constant" as I := 1 J := 2 does, without getting the advice about a ';'.
    Check({
        {"PROGRAMME P;\nBEGIN\n  I := 1\nEND.", "PROGRAM expected", 1, 1, ""},
        {"PROGRAM P;\nPROCEDURE Q;\nBEGIN\nEND.", "not realized", 2, 1, ""},
        {"PROGRAM P;\nVAR I,I:INTEGER;\nBEGIN\n  I := 1\nEND.", "duplicate identifier", 2, 7, ""},
        {Main("  IF I > 1 DO I := 1"), "THEN expected", 4, 15, ""},
        {Main("  WHILE I > 1 THEN I := 1"), "DO expected", 4, 20, ""},
        {Main("  I := ORD(5)"), "incorrect argument type", 4, 12, ""},
        {Main("  WRITELN('hi'"), "expected )", 4, 15, ""},
        {Main("  X := 1E1000"), "too long exponent", 4, 14, ""},
        {Main("  I := 2I"), "error in constant", 4, 9, ""},
        // =< compares only in a condition; in a declaration the = is its own.
        {"PROGRAM P;\nCONST R:REAL=<5;\nBEGIN\n  WRITELN(R)\nEND.", "invalid value", 2, 14, ""},
        {array + "  A[6] := 1\nEND.", "index range error", 4, 6, ""},
    });
}

TEST_F(Hints, ASuccessfulCompilationHasNoHint) {
    const std::u32string text = FromMachineText(Main("  I := 1"));
    // Stops the test on failure, since a hint for a program that did not compile would say nothing
    // about this rule.
    ASSERT_TRUE(pascal::Compile(text, setup, memory, result)) << result.Message;
    EXPECT_EQ(CompileHint(text, result), "");
}

TEST(HintContext, DeclarationsAreReadFromTheText) {
    // The constants without a type take it from their value: 5 is an INTEGER, while -40000 lies
    // outside -32767 to 32767 and is an INT64. N has a type of its own, which wins over the small
    // value 7. The lower-case c:char must be found under C.
    const std::vector<std::u32string> lines = {
        U"PROGRAM P;",
        U"CONST K=5; M=-40000; R=2.5; T=TRUE; Q='q'; N:INT64=7;",
        U"VAR A,B:INTEGER; X:ARRAY[1..N] OF DOUBLE; c:char;",
        U"BEGIN",
        U"  A := 1",
        U"END.",
    };
    const hints::ErrorContext context = hints::ReadErrorContext(lines, 5, 3);
    // Names are single letters, so the declared types are kept by distance from 'A': K is entry
    // 10.
    const auto type = [&](char letter) { return context.declared[letter - 'A']; };
    EXPECT_EQ(type('K'), TypeInteger);
    EXPECT_EQ(type('M'), TypeInt64);
    EXPECT_EQ(type('R'), TypeDouble);
    EXPECT_EQ(type('T'), TypeBoolean);
    EXPECT_EQ(type('Q'), TypeChar);
    EXPECT_EQ(type('N'), TypeInt64);
    EXPECT_EQ(type('A'), TypeInteger);
    EXPECT_EQ(type('B'), TypeInteger);
    // An array's type is its element type plus TypeArray.
    EXPECT_EQ(type('X'), TypeDouble + TypeArray);
    EXPECT_EQ(type('C'), TypeChar);
    // 0 marks a letter that is not declared.
    EXPECT_EQ(type('Z'), 0);
    EXPECT_EQ(context.At().text, "A");
    EXPECT_EQ(context.Tok(context.statement).text, "A");
}

TEST(HintContext, AStatementRunsOverTheSemicolonsOfItsBody) {
    const std::vector<std::u32string> lines = {
        U"PROGRAM P; VAR I:INTEGER;",
        U"BEGIN",
        U"  I := 1;",
        U"  FOR I := 1 TO 2 DO BEGIN I := 1; I := 2 END;",
        U"  REPEAT I := 1; I := 2 UNTIL I = 2;",
        U"  I := 3",
        U"END.",
    };
    struct Case {
        int line, column;
        std::string first;  // the first word of the statement at that place
    } cases[] = {{3, 3, "I"}, {4, 36, "FOR"}, {5, 18, "REPEAT"}, {5, 31, "REPEAT"}, {6, 3, "I"}};
    for (const Case& c : cases) {
        const hints::ErrorContext context = hints::ReadErrorContext(lines, c.line, c.column);
        EXPECT_EQ(context.Tok(context.statement).text, c.first) << c.line << ":" << c.column;
        EXPECT_EQ(context.Tok(context.statement).line, c.line) << c.line << ":" << c.column;
    }
}

}  // namespace
}  // namespace pascal
