#pragma once
// The questions that the hint rules ask about the text around an error: what
// kind of symbol a token is, and what stands around the error position (its
// statement, its condition, the call it is an argument of, the type it must
// match). Each answers from the text alone.

#include <initializer_list>
#include <string>
#include <string_view>

#include "compiler/hint_context.h"

namespace pascal::hints {

// ---- Kinds of symbols --------------------------------------------------------

bool IsOneOf(const Token& t, std::initializer_list<std::string_view> texts);
// A word of the reserved symbols, WRITELN and READLN among them.
bool IsReservedWord(const Token& t);
// ABS, SQR, ORD, CHR, SUCC, PRED, TRUNC, ROUND: the built-ins of the keyword
// table that take their argument in parentheses.
bool IsFunctionWord(const Token& t);
// Their names as a list: "ABS, SQR, ... and ROUND".
std::string FunctionNames();
// The type words as a list: "INTEGER, CHAR, ... and INT64".
std::string TypeNames();
bool IsStructuredWord(const Token& t);  // IF, WHILE, REPEAT, FOR
bool IsWriteWord(const Token& t);       // WRITE, WRITELN
bool IsReadWord(const Token& t);        // READ, READLN
bool IsComparison(const Token& t);
bool IsArithmetic(const Token& t);  // + - * / DIV MOD
bool IsOperator(const Token& t);    // the arithmetic ones, AND, OR, XOR
bool IsTypeWord(const Token& t);    // INTEGER ... REAL, ARRAY
bool IsWholeNumber(const Token& t);
bool IsRealNumber(const Token& t);
// The second token follows the first on its line without a blank.
bool Adjacent(const Token& first, const Token& second);
// A symbol that can end an operand or a declaration, after which a ";" fits.
bool EndsOperand(const Token& t);
// Token k begins a statement: a letter followed by := or by an index, or a
// statement word.
bool StartsStatement(const ErrorContext& c, int k);

// ---- The situation around the error ------------------------------------------

const Token& StatementWord(const ErrorContext& c);
// `text` stands after the statement's first token, up to the error.
bool InStatementBefore(const ErrorContext& c, std::string_view text);
// The WRITE or READ word of the call that holds the error; -1 for none.
int IoCall(const ErrorContext& c);
bool InWrite(const ErrorContext& c);
bool InRead(const ErrorContext& c);

// Tokens first..last.
struct Range {
    int first = -1, last = -2;
    bool Holds(int k) const { return k >= first && k <= last; }
};
// The condition of the IF, WHILE or REPEAT statement that holds the error:
// from the token after IF, WHILE or UNTIL to the one before THEN or DO, or to
// the end of the statement; empty for other statements.
Range Condition(const ErrorContext& c);
bool InCondition(const ErrorContext& c);
// An arithmetic operator between two operands of the condition.
bool ConditionCalculates(const ErrorContext& c);
// The condition holds a comparison and then AND, OR or XOR before the error.
bool ConditionJoinsComparisons(const ErrorContext& c);
// The condition is a single name declared with a type other than BOOLEAN.
bool ConditionIsNoBoolean(const ErrorContext& c);

// The scalar type that the value at the error must match: that of the
// variable an assignment gives it to, or of the first operand of its
// comparison; 0 when unknown.
int PartnerType(const ErrorContext& c);
// The number at the error, a minus sign before it included, and its type (0
// when there is no number).
std::string NumberAt(const ErrorContext& c);
int NumberTypeAt(const ErrorContext& c);
// A number with an exponent stands before the error on its line, only signs
// and numbers between them.
bool NumberWithExponentBefore(const ErrorContext& c);

// `symbol` stands at the error right after the "=" of a condition, as in =>.
bool RightAfterEqualSign(const ErrorContext& c, std::string_view symbol);

// The heading, which runs to the first ";", takes in a declaration or BEGIN:
// the ";" after the program name is missing.
bool HeadingTakesInDeclarations(const ErrorContext& c);
// END followed by "." stands somewhere in the text.
bool HasProgramEnd(const ErrorContext& c);

// The statement is `statement` and the error stands at the start of its body,
// with no `word` (THEN, DO) before it.
bool BodyWithout(const ErrorContext& c, std::string_view statement, std::string_view word);
bool ForWithoutDo(const ErrorContext& c);
// A FOR whose start value is followed by a word that is neither TO nor DOWNTO.
bool ForWithoutTo(const ErrorContext& c);
// A REPEAT statement that reaches END without UNTIL.
bool RepeatWithoutUntil(const ErrorContext& c);
// The error stands on the first word of a statement or section, and the line
// before ends with an operand.
bool SemicolonMissingAtLineEnd(const ErrorContext& c);
// The same within one line.
bool SemicolonMissingInLine(const ErrorContext& c);
// A structured statement inside another one.
bool NestedStatement(const ErrorContext& c);
// An assignment whose value holds two operators, a comparison counting as one.
bool AssignmentCalculatesTwice(const ErrorContext& c);
// A text before the error has no closing apostrophe on its line.
bool TextOpenBefore(const ErrorContext& c);
// In a WRITE call, an apostrophe after the error on its line opens a text
// that its line does not close: the apostrophe that should open the text is
// missing.
bool TextWithoutOpeningApostrophe(const ErrorContext& c);

}  // namespace pascal::hints
