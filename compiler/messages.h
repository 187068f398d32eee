/*
 * Gives the compiler's reports one shared set of fixed texts, so that generators and scanner name
 * a message instead of spelling it out. Being inline constexpr, each pointer is a single object
 * however many sources include the header. In the literal reader SetMessage is often called before
 * the flag is tested, even when the check passed; there ErrorFlag, not the call, tells whether
 * something is wrong.
 */
#pragma once
// Every text the compiler reports: the error messages (ErrorMessage, at most
// 30 characters) of the program text's check and of the compilation, and the
// texts of its message boxes.

namespace pascal::msg {

// The text check before a compilation.
inline constexpr const char* TooManyLines = "decrease number of lines";
inline constexpr const char* LineTooLong = "too long string";
inline constexpr const char* NotMachineCharacter = "character not in 8-bit set";

// Scanner and diagnostics.
inline constexpr const char* BraceExpected = "} expected";
inline constexpr const char* BraceNotFound = "symbol } not found";
inline constexpr const char* SymbolNotFound = "symbol not found";
// The trailing blank belongs to the text: with a semicolon appended it reads "expected ;".
inline constexpr const char* ExpectedPrefix = "expected ";  // followed by the character
inline constexpr const char* SyntaxError = "syntax  error";

// Emitter.
inline constexpr const char* NotEnoughMemory = "not enough memory";
inline constexpr const char* TooManyOperators = "too many operators";

// Driver.
inline constexpr const char* ProgramExpected = "PROGRAM expected";
inline constexpr const char* SemicolonExpected = "; expected";
inline constexpr const char* DeclarationError = "declaration error";
inline constexpr const char* NotRealized = "not realized";
inline constexpr const char* VariableExpected = "variable expected";
inline constexpr const char* EndWithoutBegin = "END without BEGIN";
// Unlike its neighbours, this text reports no error.
inline constexpr const char* Successful = "SUCCESSFUL COMPILATION";
// The file name is part of the literal, so renaming the library file means changing this text and
// the next one too.
inline constexpr const char* LibraryNotFoundMessage = "File LIB.COD not found";
inline constexpr const char* LibraryErrorMessage = "Error in LIB.COD file";

// Declarations.
inline constexpr const char* ConstantNameExpected = "constant name expected";
inline constexpr const char* VariableNameExpected = "variable name expected";
inline constexpr const char* DuplicateIdentifier = "duplicate identifier";
inline constexpr const char* EqualOrColonExpected = "= or : expected";
inline constexpr const char* ConstPrimaryTypeExpected = " primary type expected";
// CheckTypes reports this for types with no conversion, and also for an INT64 value going into an
// INTEGER target while CB4 is off.
inline constexpr const char* TypeMismatch = "type mismatch";
inline constexpr const char* CommaOrColonExpected = ", or : expected";
inline constexpr const char* VariableListError = "variable list error";
inline constexpr const char* TypeExpected = "type expected";
inline constexpr const char* TooLongConstruction = "too long construction";
inline constexpr const char* IncorrectIndex = "incorrect index";
inline constexpr const char* RangeExpected = ".. expected";
inline constexpr const char* RangeError = "range error";
inline constexpr const char* OfExpected = "OF expected";
inline constexpr const char* PrimaryTypeExpected = "primary type expected";

// Literals.
inline constexpr const char* InvalidValue = "invalid value";
inline constexpr const char* TrueOrFalseExpected = "TRUE or FALSE expected";
// A minus is accepted anywhere after the E but must stand directly behind it: 1E5-3 is read whole
// and then rejected with this text.
inline constexpr const char* IncorrectExponent = "incorrect exponent";
// The limit is three digits, the sign not counted: 1E-999 passes this test, 1E1000 does not.
inline constexpr const char* TooLongExponent = "too long exponent";
// Applies to whole numbers of 20 or more digits, or of 19 digits above 9223372036854775807. The
// minus is not part of the compared text, so -9223372036854775808 is rejected as well.
inline constexpr const char* ConstantOutOfRange = "constant out of range";
// Used when the conversion does not consume the whole text: a lone minus leaves nothing to
// convert, and 1E stops before the E.
inline constexpr const char* ErrorInConstant = "error in constant";
// Only for values too large for a double, such as 1E309 where long double has a wider range; a
// value too small becomes zero without a message.
inline constexpr const char* ConstantOverflow = "constant overflow";

// Message boxes.
inline constexpr const char* OddByteCount = "нечетное число байт!!!";

// Code generators: operands, indexes, expressions and conditions.
inline constexpr const char* UnknownIdentifier = "unknown identifier";
inline constexpr const char* UnknownVariable = "unknown variable";
inline constexpr const char* AssignExpected = ":= expected";
inline constexpr const char* InvalidConstruction = "invalid construction";
inline constexpr const char* IncorrectArgumentType = "incorrect argument type";
inline constexpr const char* OperationMismatch = "operation do not match type";
inline constexpr const char* IndexTypeMismatch = "index type mismatch";
inline constexpr const char* IndexLiteralMismatch = "index type mysmatch";
inline constexpr const char* IndexRangeError = "index range error";
inline constexpr const char* IncorrectCondition = "incorrect condition";

// Code generators: statements.
inline constexpr const char* NoOperations = "no operations between BEGIN and END";
inline constexpr const char* EndExpected = "END expected";
inline constexpr const char* SemicolonOrEndExpected = "; or END. expected";
inline constexpr const char* SemicolonEndOrElseExpected = "; END or ELSE expected";
inline constexpr const char* ThenExpected = "THEN expected";
inline constexpr const char* DoExpected = "DO expected";
inline constexpr const char* ElseExpected = "ELSE expected";
inline constexpr const char* DotExpected = ". expected";

// Code generators: input and output.
inline constexpr const char* OpenParenExpected = "( expected";
inline constexpr const char* TooLongText = "too long text";
inline constexpr const char* QuoteOrVariableExpected = "' or variable expected";
inline constexpr const char* CloseParenExpected = ") expected";
inline constexpr const char* ReadlnExpected = "READLN expected";
inline constexpr const char* ReadExpected = "READ expected";
inline constexpr const char* CannotRead = "cannot Read this type";

}  // namespace pascal::msg
