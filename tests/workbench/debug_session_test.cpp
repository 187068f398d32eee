// The debugger's logic without its windows: the statements of compiled
// programs, stepping by statement and by instruction, breakpoints, run to a
// statement, the values of variables and registers as the windows show
// them, and what the program has not written yet.

#include "workbench/debugger/debug_session.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/compiled_program.h"
#include "workbench/debugger/breakpoints.h"
#include "workbench/debugger/register_values.h"
#include "workbench/debugger/variable_values.h"
#include "workbench/editor_text.h"

namespace tarn {
namespace {

using Lines = std::vector<std::string>;

const Lines ForLoop = {
    "PROGRAM F;",                        // 1
    "VAR I,S:INTEGER;",                  // 2
    "BEGIN",                             // 3
    "  S := 0;",                         // 4
    "  FOR I := 1 TO 3 DO S := S + I;",  // 5
    "  WRITELN(S)",                      // 6
    "END.",                              // 7
};

const Lines WhileLoop = {
    "PROGRAM W;",         // 1
    "VAR N,K:INTEGER;",   // 2
    "BEGIN",              // 3
    "  N := 4; K := 0;",  // 4
    "  WHILE N > 0 DO",   // 5
    "  BEGIN",            // 6
    "    K := K + N;",    // 7
    "    N := N - 1",     // 8
    "  END;",             // 9
    "  WRITELN(K)",       // 10
    "END.",               // 11
};

// A compiled program in a debug session on the delivered ROM and library.
class Debugged {
  public:
    // A failed compilation is recorded with the compiler's message but doesn't stop the
    // constructor. The statements and the code rows are taken from the compiled result, so they
    // can be filled only after Compile.
    explicit Debugged(const Lines& source, pascal::CompilerOptions options = {})
        : program_(TARN_DATA_DIR), session(program_.machine), text(program_.machine.Memory) {
        EXPECT_TRUE(program_.Compile(source, options)) << program_.compiled.Message;
        statements = ProgramStatements(program_.compiled);
        rows = CodeRows(program_.compiled.Code, program_.compiled.LastRow);
    }

    // Sets the machine to address 0, hands the session the compiled program and runs without
    // aiming. This carries the program through its initialization to a pause before its first
    // statement, where the tests begin.
    void Start() {
        program_.machine.StartRun(0, mmix::ClearedTexts::AllMemoryTexts);
        session.Start(program_.compiled);
        Go();
    }
    // Advance works in portions and reports Going while there is more to do, so the loop hides the
    // portions from the tests. A program that neither ends nor meets its goal would keep it
    // turning, so the sources here must end by themselves.
    Progress Go() {
        Progress progress;
        do progress = session.Advance(1000);
        while (progress == Progress::Going);
        return progress;
    }
    // The statement matters for DebugGoal::Place; the other goals are used without one.
    Progress Go(DebugGoal goal, int statement = NoOperator) {
        session.Aim(goal, statement);
        return Go();
    }
    // The marks are turned into addresses at this moment, so a later change of the marks reaches
    // the session only through another call.
    void SetBreakpoints(const Breakpoints& marks) {
        session.SetBreakpoints(marks.Addresses(statements, rows));
    }

    // The line and the text of the statement a pause shows.
    int ShownLine() const {
        // Gives 0 when the current statement has no text, a line that no source has, so a wrong
        // pause shows up in a comparison.
        const auto text = statements.Text(session.CurrentStatement());
        return text ? text->From.Line : 0;
    }
    std::string ShownText() const {
        return OperatorSourceText(program_.compiled.ScanText, program_.compiled.Operators,
                                  session.CurrentStatement());
    }
    // A variable's value as the variables window shows it.
    std::string Value(const std::string& name) {
        // Array elements have rows of their own and are found by their full name, such as Q['b'].
        // An unknown name records a failure and the test goes on with an empty value.
        for (const VariableRow& row : Rows())
            if (row.Name == name) return row.Value;
        ADD_FAILURE() << "no variable " << name;
        return {};
    }
    // Built anew at every call from the present moment, the pause before it and the record of
    // writes, so the result fits the pause at which it was asked for.
    std::vector<VariableRow> Rows() {
        return VariableRows(program_.compiled.Symbols, session.Now(), session.Before(),
                            session.Writes(), text);
    }
    std::string Output() const { return program_.console.Output(); }
    mmix::Machine& Machine() { return program_.machine; }
    mmix::test::ScriptedConsole& Console() { return program_.console; }
    const pascal::CompileResult& Compiled() const { return program_.compiled; }

  private:
    // Must stay declared before session and text, because both are constructed from its machine.
    // C++ initializes members in the order of declaration and destroys them in reverse.
    mmix::test::CompiledProgram program_;

  public:
    DebugSession session;
    RomValueText text;
    ProgramStatements statements;
    CodeRows rows;
};

// ---- Statements ----------------------------------------------------------------

TEST(ProgramStatements, AStatementHasTextAndCodeAndALoopEndShowsItsHead) {
    Debugged d(ForLoop);
    const ProgramStatements& s = d.statements;
    std::vector<std::string> names;
    for (int k : s.Statements()) names.push_back(s.Span(k).Name);
    EXPECT_EQ(names, (std::vector<std::string>{"S := ... ", "FOR I := ... ", "DO S := ... ",
                                               "WRITELN( )"}));
    // Statements() lists operator numbers, not positions in the source. The entries without a
    // text, such as the loop end, are left out of it, but they still count in the numbering, so
    // the loop end is body + 1.
    const int head = s.Statements()[1];
    const int body = s.Statements()[2];
    const int loopEnd = body + 1;
    ASSERT_EQ(s.Span(loopEnd).Name, "the end of FOR construction");
    EXPECT_FALSE(s.IsStatement(loopEnd));
    EXPECT_EQ(s.ShownFor(loopEnd), head);
    EXPECT_EQ(s.ShownFor(0), NoOperator);  // the initialization
    // Four bytes on is the body's second instruction: an address inside a statement finds it as
    // well as its start does.
    EXPECT_EQ(s.StatementAt(s.Span(body).StartAddress + 4), body);
    // The loop end has code but is no statement, so the same address gives nothing from
    // StatementAt and the loop end from OperatorAt.
    EXPECT_EQ(s.StatementAt(s.Span(loopEnd).StartAddress), NoOperator);
    EXPECT_EQ(s.OperatorAt(s.Span(loopEnd).StartAddress), loopEnd);
}

TEST(ProgramStatements, APlaceStandsForTheStatementThereOrTheNextOne) {
    Debugged d(ForLoop);
    const ProgramStatements& s = d.statements;
    const std::vector<int>& all = s.Statements();
    const struct {
        pascal::SourcePosition place;
        int statement;  // index into all, -1 for none
    } cases[] = {
        {{2, 5}, 0},   // VAR: the first statement
        {{3, 1}, 0},   // BEGIN
        {{4, 9}, 0},   // on S := 0
        {{5, 1}, 1},   // before the FOR
        {{5, 10}, 1},  // in the FOR's head
        {{5, 24}, 2},  // in its body
        {{6, 3}, 3},   // WRITELN
        {{7, 1}, -1},  // END.: nothing follows
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.StatementAtPlace(c.place), c.statement < 0 ? NoOperator : all[c.statement])
            << "line " << c.place.Line << " column " << c.place.Column;
}

// ---- Stepping --------------------------------------------------------------------

TEST(DebugSession, StepsThroughAForLoopOnceATurnWithTheValuesOfEachStep) {
    Debugged d(ForLoop);
    d.Start();
    EXPECT_EQ(d.session.State(), DebugState::Paused);
    EXPECT_EQ(d.ShownText(), "S := 0");
    EXPECT_EQ(d.Value("S"), NotSetText);
    EXPECT_EQ(d.Value("I"), NotSetText);
    const struct {
        int line;
        const char* text;
        const char* i;
        const char* s;
    } pauses[] = {
        {5, "FOR I := 1 TO 3 DO ", NotSetText, "0"},
        {5, "S := S + I", "1", "0"},
        {5, "S := S + I", "2", "1"},
        {5, "S := S + I", "3", "3"},
        {6, "WRITELN(S) ", "3", "6"},
    };
    for (const auto& p : pauses) {
        ASSERT_EQ(d.Go(DebugGoal::Statement), Progress::GoalReached);
        EXPECT_EQ(d.ShownLine(), p.line);
        EXPECT_EQ(d.ShownText(), p.text);
        EXPECT_EQ(d.Value("I"), p.i) << p.text;
        EXPECT_EQ(d.Value("S"), p.s) << p.text;
        const int statement = d.session.CurrentStatement();
        // A step by statement stops exactly on the first instruction, not somewhere inside.
        EXPECT_EQ(d.Machine().State.PC, d.statements.Span(statement).StartAddress);
    }
    EXPECT_EQ(d.Output(), "");
    // END. is no statement, so the step over WRITELN runs on to the end of the program.
    EXPECT_EQ(d.Go(DebugGoal::Statement), Progress::Ended);
    EXPECT_EQ(d.Output(), "6\r\n");
    EXPECT_TRUE(d.Machine().State.NormalEnd);
}

TEST(DebugSession, StepInstructionTakesOneAndShowsTheLoopHeadInTheLoopEnd) {
    Debugged d(ForLoop);
    d.Start();
    d.Go(DebugGoal::Statement);  // the FOR's head
    d.Go(DebugGoal::Statement);  // its body
    // Operators are numbered in the order of their code, so the head comes just before the body.
    const int head = d.session.CurrentStatement() - 1;
    const int body = d.session.CurrentStatement();
    // EndAddress is one past the body's last instruction, which is where the loop end starts.
    const int64_t loopEnd = d.statements.Span(body).EndAddress;
    uint64_t steps = d.session.Steps();
    // Left by the break at the loop end, or by the ASSERT, which returns from the test if a step
    // doesn't reach its goal.
    for (;;) {
        ASSERT_EQ(d.Go(DebugGoal::Instruction), Progress::GoalReached);
        EXPECT_EQ(d.session.Steps(), ++steps);
        if (d.Machine().State.PC == loopEnd) break;
        EXPECT_EQ(d.session.CurrentStatement(), body);
    }
    EXPECT_EQ(d.session.CurrentOperator(), body + 1);
    // The operator is the loop end, but the statement shown for it is the FOR's head, as ShownFor
    // maps it.
    EXPECT_EQ(d.session.CurrentStatement(), head);
}

TEST(DebugSession, ACallIntoTheRomStaysInItsStatement) {
    Debugged d(ForLoop);
    d.Start();
    d.Go(DebugGoal::Place, d.statements.Statements()[3]);  // WRITELN(S)
    const int writeln = d.session.CurrentStatement();
    int inRom = 0;
    // Steps until the operator after WRITELN begins; the end of the program would also leave the
    // loop.
    while (d.Go(DebugGoal::Instruction) == Progress::GoalReached &&
           d.session.CurrentOperator() != writeln + 1) {
        // Adds 1 for an instruction outside the program's operators, which here means one in the
        // ROM. The statement shown must remain the WRITELN meanwhile.
        inRom += d.session.CurrentOperator() == NoOperator;
        EXPECT_EQ(d.session.CurrentStatement(), writeln);
    }
    // Shows that instruction steps go through the ROM's code rather than over the call as a whole.
    EXPECT_GT(inRom, 10);
}

TEST(DebugSession, ABreakpointInAWhileBodyPausesOnceATurn) {
    Debugged d(WhileLoop);
    Breakpoints marks;
    marks.ToggleLine(8, &d.statements);  // N := N - 1
    d.SetBreakpoints(marks);
    d.Start();
    // The pause comes before N := N - 1 runs, so the first turn shows 4 and the last shows 1. When
    // N reaches 0 the body isn't entered again, and Go then returns something other than
    // GoalReached, which ends the loop.
    std::vector<std::string> n;
    while (d.Go(DebugGoal::Breakpoint) == Progress::GoalReached) {
        EXPECT_EQ(d.ShownLine(), 8);
        n.push_back(d.Value("N"));
    }
    EXPECT_EQ(n, (std::vector<std::string>{"4", "3", "2", "1"}));
    EXPECT_EQ(d.Output(), "10\r\n");
}

TEST(DebugSession, RunToAStatementPausesThereOrAtABreakpointOnTheWay) {
    Debugged d(WhileLoop);
    const int writeln = d.statements.StatementAtPlace({10, 3});
    d.Start();
    ASSERT_EQ(d.Go(DebugGoal::Place, writeln), Progress::GoalReached);
    EXPECT_EQ(d.ShownLine(), 10);
    EXPECT_EQ(d.Value("K"), "10");

    Debugged e(WhileLoop);
    Breakpoints marks;
    marks.ToggleLine(7, &e.statements);
    e.SetBreakpoints(marks);
    e.Start();
    ASSERT_EQ(e.Go(DebugGoal::Place, writeln), Progress::GoalReached);
    EXPECT_EQ(e.ShownLine(), 7);
    EXPECT_EQ(e.Value("K"), "0");
}

TEST(DebugSession, AReadTakesItsLineWhenItsStepRuns) {
    Debugged d({"PROGRAM R;", "VAR A:INTEGER;", "BEGIN", "  READLN(A);", "  A := A * 2;",
                "  WRITELN(A)", "END."});
    d.Console().AddLine("21");
    d.Start();
    // Paused at the READLN, the line is still waiting; the step over the statement takes it.
    EXPECT_EQ(d.Console().LinesRead(), 0);
    d.Go(DebugGoal::Statement);
    EXPECT_EQ(d.Console().LinesRead(), 1);
    EXPECT_EQ(d.Value("A"), "21");
    d.Go(DebugGoal::Statement);
    EXPECT_EQ(d.Value("A"), "42");
}

// ---- Stepping back ----------------------------------------------------------------

TEST(DebugSession, StepsBackOverAnAssignmentAWriteAndARead) {
    Debugged d({"PROGRAM R;", "VAR A:INTEGER;", "BEGIN", "  READLN(A);", "  A := A * 2;",
                "  WRITELN(A);", "  A := 0", "END."});
    // With the echo off, Output holds just what the program writes, and can be compared with "42"
    // alone.
    d.Console().SetEchoLines(false);
    d.Console().AddLine("21");
    d.Start();
    EXPECT_FALSE(d.session.CanStepBackStatement());  // nothing before the first statement
    // The last operator begun at each pause, which the run's closing line names.
    std::map<int, int64_t> lastBegun;
    for (int k = 0; k < 3; ++k) {
        lastBegun[d.ShownLine()] = d.session.Watch().Last;
        d.Go(DebugGoal::Statement);
    }
    ASSERT_EQ(d.ShownLine(), 7);
    EXPECT_EQ(d.Output(), "42\r\n");

    const struct {
        int line;
        const char* a;
        const char* output;
        int linesRead;
    } back[] = {
        {6, "42", "", 1},        // the WRITELN's output is gone
        {5, "21", "", 1},        // A as READLN left it
        {4, NotSetText, "", 0},  // the line is given back
    };
    for (const auto& b : back) {
        ASSERT_TRUE(d.session.CanStepBackStatement());
        d.session.StepBackStatement();
        EXPECT_EQ(d.session.State(), DebugState::Paused);
        EXPECT_EQ(d.ShownLine(), b.line);
        EXPECT_EQ(d.Machine().State.PC,
                  d.statements.Span(d.session.CurrentStatement()).StartAddress);
        EXPECT_EQ(d.Value("A"), b.a);
        EXPECT_EQ(d.Output(), b.output);
        EXPECT_EQ(d.Console().LinesRead(), b.linesRead);
        EXPECT_EQ(d.session.Watch().Last, lastBegun[b.line]);
    }
    EXPECT_FALSE(d.session.CanStepBackStatement());
    // Changed compares with the pause before, in whichever direction the step went.
    EXPECT_TRUE(d.Rows()[0].Changed);  // 21 taken back to not set

    // Forward again, the READLN reads the line given back.
    d.Go(DebugGoal::Statement);
    EXPECT_EQ(d.Value("A"), "21");
    // The count is 1 again and not 2, since the same line is read a second time.
    EXPECT_EQ(d.Console().LinesRead(), 1);
}

TEST(DebugSession, StepBackInstructionUndoesOneStepAndMidStatementGoesToItsStart) {
    Debugged d(ForLoop);
    d.Start();
    // A copy, taken after the initialization, to compare with once the steps are undone. The step
    // count at this point needn't be 0, so it is kept as well.
    const mmix::MachineState atStart = d.Machine().State;
    const uint64_t steps = d.session.Steps();
    d.Go(DebugGoal::Instruction);  // SETL $00, 03FC
    d.Go(DebugGoal::Instruction);  // SETL $01, 0000
    EXPECT_NE(d.Machine().State.Registers[0], atStart.Registers[0]);
    d.session.StepBackInstruction();
    // Two instructions forward and one back leave one step more than at the start.
    EXPECT_EQ(d.session.Steps(), steps + 1);
    // Inside a statement the first target is its own beginning; the statement before it would take
    // another step back.
    d.session.StepBackStatement();  // in S := 0: back to its start
    EXPECT_EQ(d.session.Steps(), steps);
    EXPECT_EQ(d.Machine().State.PC, atStart.PC);
    EXPECT_EQ(d.Machine().State.Registers, atStart.Registers);
    // From the first statement's start an instruction can still be taken back, but not a
    // statement, because the initialization before it is shown as none.
    d.session.StepBackInstruction();  // into the initialization
    EXPECT_EQ(d.session.CurrentStatement(), NoOperator);
    EXPECT_FALSE(d.session.CanStepBackStatement());
}

TEST(DebugSession, GoesBackOverAHundredThousandInstructionsToTheLoopsHead) {
    Debugged d({"PROGRAM L;", "VAR I:INTEGER; S:INT64;", "BEGIN", "  S := 0;",
                "  FOR I := 1 TO 20000 DO S := S + I;", "  WRITELN(S)", "END."});
    Breakpoints marks;
    marks.ToggleLine(6, &d.statements);
    d.SetBreakpoints(marks);
    d.Start();
    d.Go(DebugGoal::Statement);  // the FOR's head
    // Keeps the registers and the main RAM of this pause, to be compared after the whole way back.
    const MachineMoment head = d.session.Now();
    ASSERT_EQ(d.Go(DebugGoal::Breakpoint), Progress::GoalReached);
    // The sum from 1 to 20000 is 20000 * 20001 / 2 = 200010000.
    EXPECT_EQ(d.Value("S"), "200010000");
    ASSERT_GT(d.session.Steps() - head.Steps, 100000u);
    int statements = 0;
    // The step count ends the loop at the head; without it the steps would go on to S := 0.
    while (d.session.Steps() > head.Steps && d.session.CanStepBackStatement()) {
        d.session.StepBackStatement();
        ++statements;
    }
    // The pause is at the WRITELN after the loop, so 20000 steps lead back through the turns of
    // the body and one more reaches the head.
    EXPECT_EQ(statements, 20001);  // each turn of the body, and into the head
    const MachineMoment back = d.session.Now();
    EXPECT_EQ(back.Steps, head.Steps);
    EXPECT_EQ(back.PC, head.PC);
    EXPECT_EQ(back.Registers, head.Registers);
    // Equal RAM shows that writes to memory are taken back, and not the registers alone.
    EXPECT_EQ(back.MainRam, head.MainRam);
    EXPECT_EQ(d.Value("I"), NotSetText);
}

// ---- Values --------------------------------------------------------------------

TEST(VariableValues, EveryTypeAsWriteWritesItAndArraysByTheirIndexes) {
    Debugged d({"PROGRAM V;", "CONST T:INTEGER=7;",
                "VAR A:INTEGER; C:CHAR; B:BOOLEAN; X:DOUBLE; L:INT64;",
                "  Q:ARRAY['a'..'c'] OF CHAR; R:ARRAY[FALSE..TRUE] OF INTEGER;", "BEGIN",
                "  A := -5; C := 'x'; B := A < 0; X := 2.5; L := -100000;",
                "  Q['b'] := 'z'; R[TRUE] := 3", "END."});
    d.Start();
    d.Go(DebugGoal::Place, d.statements.StatementAtPlace({7, 20}));  // R[TRUE] := 3
    // The last statement runs to the end of the program, and the values can still be read after
    // it.
    EXPECT_EQ(d.Go(DebugGoal::Statement), Progress::Ended);
    std::vector<std::string> shown;
    // The rows come in the order of the names, not of the declarations. An array has a row with an
    // empty value, hence the blank at the end of its text here, followed by one row for each
    // element. Only the elements the program wrote have a value, and the constant T is listed with
    // the variables.
    for (const VariableRow& row : d.Rows())
        shown.push_back(row.Name + " " + row.Type + " " + row.Value);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "A INTEGER -5", "B BOOLEAN TRUE", "C CHAR x", "L INT64 -100000",
                         "Q ARRAY of CHAR ", "Q['a'] CHAR not set", "Q['b'] CHAR z",
                         "Q['c'] CHAR not set", "R ARRAY of INTEGER ", "R[FALSE] INTEGER not set",
                         "R[TRUE] INTEGER 3", "T INTEGER 7", "X DOUBLE  2.50000000000000E+0000"}));
}

TEST(VariableValues, ARegisterVariableIsSetByItsFirstAssignmentEvenOfItsOldValue) {
    Debugged d({"PROGRAM G;", "VAR S:INTEGER;", "BEGIN", "  S := 0;", "  S := S + 1", "END."},
               {.varInReg = true});
    d.Start();
    EXPECT_EQ(d.Value("S"), NotSetText);
    // The register holds 0 before S := 0 runs, so its contents can't tell whether S was assigned.
    // The change from not set to 0 must come from noting the write itself.
    EXPECT_EQ(d.Machine().State.Registers[0x20], 0u);
    d.Go(DebugGoal::Statement);
    EXPECT_EQ(d.Value("S"), "0");
    EXPECT_TRUE(d.Rows()[0].Changed);  // from not set to 0
    d.Go(DebugGoal::Instruction);
    // One instruction into S := S + 1 the value is still 0, and the comparison is now with the
    // pause just before, where it was 0 already.
    EXPECT_FALSE(d.Rows()[0].Changed);
}

TEST(VariableValues, ChangedMarksWhatDiffersFromThePauseBefore) {
    Debugged d(ForLoop);
    d.Start();
    d.Go(DebugGoal::Statement);
    d.Go(DebugGoal::Statement);  // the body, I = 1
    d.Go(DebugGoal::Statement);  // again, I = 2, S = 1
    for (const VariableRow& row : d.Rows()) EXPECT_TRUE(row.Changed) << row.Name;
    // A pause after a single instruction is a pause like the others, so the marks of the step
    // before are gone.
    d.Go(DebugGoal::Instruction);
    for (const VariableRow& row : d.Rows()) EXPECT_FALSE(row.Changed) << row.Name;
}

TEST(RomValueText, TheRomsOwnTexts) {
    Debugged d(ForLoop);
    // The values are whole 64-bit patterns: -32768 is given with its sign extended, and the
    // doubles by their bits, where 3FF8 at the top is 1.5 and FFF8 is a NaN with the sign bit set.
    // For a BOOLEAN anything but 0 counts as TRUE, as the 2 shows.
    const struct {
        int type;
        uint64_t value;
        const char* text;
    } cases[] = {
        {pascal::TypeInteger, static_cast<uint64_t>(-32768), "-32768"},
        {pascal::TypeInt64, 9223372036854775807u, "9223372036854775807"},
        {pascal::TypeChar, 'A', "A"},
        {pascal::TypeBoolean, 0, "FALSE"},
        {pascal::TypeBoolean, 2, "TRUE"},
        {pascal::TypeDouble, 0x3FF8000000000000u, " 1.50000000000000E+0000"},
        {pascal::TypeDouble, 0xFFF8000000000000u, "-NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(d.text.OfType(c.type, c.value), c.text) << c.text;
}

TEST(RegisterValues, RowsInThreeFormsAndExactlyTheChangedOnesMarked) {
    Debugged d(ForLoop);
    d.Start();
    d.Go(DebugGoal::Statement);    // FOR's head
    d.Go(DebugGoal::Instruction);  // SETL $00, 03FE
    const std::vector<RegisterRow> rows =
        RegisterRows(StandardRegisters(), d.session.Now(), d.session.Before(), d.text);
    // The first 32 rows come before $6D, which therefore stands at index 32.
    ASSERT_EQ(rows.size(), 32u + 7u + 1u);
    std::vector<std::string> changed;
    for (const RegisterRow& row : rows)
        if (row.Changed) changed.push_back(row.Name);
    // The instruction sets $00 and moves the PC on, so these two and no others may be marked.
    EXPECT_EQ(changed, (std::vector<std::string>{"$00", "PC"}));
    EXPECT_EQ(rows[0].Hex, "0000 0000 0000 03FE");
    EXPECT_EQ(rows[0].Signed, "1022");
    // The same bits read as a double: 1022 times the smallest positive double, about 4.94E-324,
    // gives 5.049E-321.
    EXPECT_EQ(rows[0].Double, " 5.04935090049754E-0321");
    EXPECT_EQ(rows[32].Name, "$6D");
    // -65536 is the signed reading of FFFF FFFF FFFF 0000.
    EXPECT_EQ(rows[32].Signed, "-65536");
    EXPECT_EQ(RegisterNumber("$6d"), 0x6D);
    EXPECT_EQ(RegisterNumber("F1"), 0xF1);
    // The number is hexadecimal, in either case and with or without the $. A $ without digits is
    // no register, and 100 is 256, one past the highest number, FF.
    EXPECT_EQ(RegisterNumber("$"), std::nullopt);
    EXPECT_EQ(RegisterNumber("100"), std::nullopt);
}

// ---- Breakpoints -----------------------------------------------------------------

TEST(Breakpoints, GoToTheNextStatementAndKeepTheirLinesOverACompilation) {
    Debugged d(WhileLoop);
    Breakpoints marks;
    marks.ToggleLine(6, &d.statements);             // BEGIN: goes to line 7
    marks.ToggleStatement({4, 14}, &d.statements);  // K := 0, the second on line 4
    EXPECT_EQ(marks.Lines(), (std::vector<int>{4, 7}));
    marks.ToggleLine(6, &d.statements);  // the line's statement loses it again
    EXPECT_EQ(marks.Lines(), (std::vector<int>{4}));
    marks.ToggleLine(10, &d.statements);
    ASSERT_EQ(marks.Addresses(d.statements, d.rows).size(), 2u);
    EXPECT_EQ(marks.Addresses(d.statements, d.rows)[0],
              d.statements.Span(d.statements.StatementAtPlace({4, 14})).StartAddress);

    // A line inserted above them; the program compiled again without the
    // WRITELN's line.
    marks.MoveLines(2, 1);
    // Both marks lie below the inserted line and move by one, from 4 to 5 and from 10 to 11.
    EXPECT_EQ(marks.Lines(), (std::vector<int>{5, 11}));
    Lines edited = WhileLoop;
    edited.insert(edited.begin() + 2, "{ sum }");
    edited[10] = "  ";
    Debugged e(edited);
    marks.Compiled(e.statements, e.Compiled().Code);
    EXPECT_EQ(marks.Lines(), (std::vector<int>{5}));
}

TEST(Breakpoints, SetBeforeACompilationTheyWaitOnTheirLine) {
    Breakpoints marks;
    marks.ToggleStatement({3, 1}, nullptr);  // BEGIN
    marks.ToggleStatement({9, 4}, nullptr);
    marks.ToggleStatement({9, 1}, nullptr);  // the same line: off again
    EXPECT_EQ(marks.Lines(), (std::vector<int>{3}));
    Debugged d(WhileLoop);
    // A waiting mark has no address, even with statements at hand, until Compiled has placed it.
    EXPECT_TRUE(marks.Addresses(d.statements, d.rows).empty());
    marks.Compiled(d.statements, d.Compiled().Code);
    EXPECT_EQ(marks.Lines(), (std::vector<int>{4}));
}

TEST(Breakpoints, ARowKeepsItsBreakpointWhileItHoldsTheSameInstruction) {
    Debugged d(WhileLoop);
    Breakpoints marks;
    const int row =
        d.rows.RowAt(d.statements.Span(d.statements.StatementAtPlace({8, 5})).StartAddress);
    marks.ToggleRow(row, d.Compiled().Code, d.rows);
    // The row after the last one of the code takes no breakpoint, so the list below holds the
    // first row alone.
    marks.ToggleRow(1 + d.Compiled().LastRow, d.Compiled().Code, d.rows);  // no code there
    EXPECT_EQ(marks.Rows(), (std::vector<int>{row}));
    d.SetBreakpoints(marks);
    d.Start();
    ASSERT_EQ(d.Go(DebugGoal::Breakpoint), Progress::GoalReached);
    EXPECT_EQ(d.rows.RowAt(d.Machine().State.PC), row);

    // The same code compiled again has the same instruction in that row, so the mark stays.
    marks.Compiled(d.statements, d.Compiled().Code);
    EXPECT_EQ(marks.Rows(), (std::vector<int>{row}));
    Lines edited = WhileLoop;
    // Without K := 0 the later code lies at lower rows, the marked row holds another instruction,
    // and its breakpoint is dropped instead of stopping at the wrong place.
    edited[3] = "  N := 4;";  // one statement fewer: the rows move up
    Debugged e(edited);
    marks.Compiled(e.statements, e.Compiled().Code);
    EXPECT_TRUE(marks.Rows().empty());
}

}  // namespace
}  // namespace tarn
