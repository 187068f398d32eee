/*
 * Turns a compile error, given as a message and its position, into one sentence of advice for the
 * programmer. The error's surroundings are read once into an ErrorContext, which is then tried
 * against an ordered table of rules; a rule fits when both its message list and its situation do.
 * The first that fits ends the search, and its text is returned with the placeholders replaced by
 * symbols and line numbers from the same context. The order of the table is therefore part of the
 * logic: moving a rule can change the hint for errors that other rules also cover. The table is
 * built once and shared by later calls.
 */
#include "compiler/hints.h"

#include <algorithm>
#include <functional>

#include "compiler/compile_result.h"
#include "compiler/hint_context.h"
#include "compiler/hint_situations.h"
#include "compiler/messages.h"
#include "compiler/source_text.h"
#include "compiler/types.h"

namespace pascal {

namespace {

using namespace hints;

// A reported message holds at most this many characters: the compiler cuts
// the longer ones.
constexpr size_t MessageLength = 30;

// The text is put together at run time, so a rule has to own its messages as std::string: a view
// of this result would dangle once the temporary is gone.
std::string Expected(char c) {
    return std::string(msg::ExpectedPrefix) + c;
}

// ---- The rules ---------------------------------------------------------------

using Situation = std::function<bool(const ErrorContext&)>;

// Serves rules that the message alone decides. Such a rule takes every error with its messages, so
// a more special rule for the same message has an effect only above it.
bool Always(const ErrorContext&) {
    return true;
}

// A rule: the message it explains (empty: any message), the situation in
// which the hint is certain, and the hint. In the hint, {at} is the symbol at
// the error, {before} the one before it, {next} the one after it, {number}
// the number at the error, {statement} the first word of its statement,
// {before_line} the line of the symbol before it, {comment_line} and
// {quote_line} the line of the { or the apostrophe that opened a comment or
// a text still open there, {functions} and {types} the built-in functions and
// the type words. An empty hint stops the search: the message needs none.
struct HintRule {
    // The full texts, which may be longer than a reported message; Explains cuts them before it
    // compares.
    std::vector<std::string> messages;
    Situation applies;
    // Must not be null, as FillIn receives it as a std::string, and must live as long as the
    // table, which string literals do.
    const char* hint;
};

// The first rule that applies gives the hint, so a rule for a special case
// stands before the general one.
const std::vector<HintRule>& Rules() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. A new rule needs its place chosen with care: it hides rules below it that match the
    // same errors, and is hidden by those above.
    static const std::vector<HintRule> rules = {
        // Messages that name the missing word themselves get no hint.
        {{msg::ThenExpected, msg::DoExpected}, Always, ""},

        // The text as a whole.
        {{},
         [](const ErrorContext& c) { return c.character == U'\t'; },
         "a tab is no blank here: indent with blanks"},
        {{msg::TooManyLines}, Always, "a program has at most 20 lines"},
        {{msg::LineTooLong}, Always, "a line has at most 80 characters"},
        {{msg::NotMachineCharacter},
         Always,
         "the machine knows only the 256 characters of Latin-1"},
        {{msg::BraceNotFound, msg::BraceExpected},
         [](const ErrorContext& c) { return c.commentFromText; },
         "the { in the text in line {comment_line} opens a comment"},
        {{msg::BraceExpected},
         Always,
         "comments do not nest: the one from line {comment_line} is still open"},
        {{msg::BraceNotFound},
         [](const ErrorContext& c) { return c.openComment.line > 0; },
         "the comment opened in line {comment_line} is never closed with }"},
        {{},
         [](const ErrorContext& c) { return c.quoteFromComment.line > 0; },
         "an apostrophe in the comment in line {quote_line} starts a text"},
        {{}, HeadingTakesInDeclarations, "a ';' is missing after the program name"},
        {{},
         [](const ErrorContext& c) {
             // The first ";" is taken as the end of the heading. In PROGRAM X; A := 1 it is token
             // 2, so the rule holds for errors from token 3 on, provided no main BEGIN is known.
             // An error within the heading is left to other rules, and a heading that has
             // swallowed a BEGIN was already caught by the rule above.
             const int heading = c.Find(";", 0, c.at);
             return c.mainBegin < 0 && c.Tok(0).Is("PROGRAM") && heading >= 0 && c.at > heading;
         },
         "BEGIN is missing before the statements"},
        {{msg::SymbolNotFound, msg::VariableExpected},
         [](const ErrorContext& c) {
             // An index equal to the number of tokens means that the error stands behind the last
             // symbol: the text ran out. If END and a full stop occur anywhere, the advice would
             // not fit, so the rule stays out.
             return c.at == static_cast<int>(c.tokens.size()) && !HasProgramEnd(c);
         },
         "the program ends with END and a full stop: END."},
        {{msg::EndWithoutBegin},
         [](const ErrorContext& c) {
             // Only the last END of the text can be the one that closes the program. When another
             // END follows, the one at the error may close an inner block, and advice about a full
             // stop would mislead.
             return c.At().Is("END") &&
                    c.Find("END", c.at + 1, static_cast<int>(c.tokens.size())) < 0;
         },
         "the program's last END takes a full stop: END."},

        // Statements.
        {{msg::InvalidValue},
         NestedStatement,
         "structured statements cannot be nested: move the {at} out of the {statement}"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) { return c.At().Is("BEGIN") && StatementWord(c).Is("REPEAT"); },
         "REPEAT needs no BEGIN: its statements stand before UNTIL"},
        {{msg::VariableExpected},
         [](const ErrorContext& c) { return c.At().Is("BEGIN") && c.at == c.statement; },
         "BEGIN ... END stands only after THEN, ELSE or DO"},
        {{msg::VariableExpected},
         [](const ErrorContext& c) { return c.At().Is("ELSE") && c.Before().Is(";"); },
         "a ';' ends the IF: remove the ';' before ELSE"},
        {{},
         [](const ErrorContext& c) { return c.At().Is(";") && c.Before().Is(";"); },
         "two ';' in a row: remove one"},
        {{msg::VariableExpected},
         [](const ErrorContext& c) { return c.At().Is(":=") && c.at == c.statement; },
         "an assignment begins with the name of its variable"},
        {{msg::VariableExpected},
         [](const ErrorContext& c) { return c.At().Is("END") && c.at == c.mainBegin + 1; },
         "a program needs a statement between BEGIN and END."},
        {{msg::EndExpected},
         [](const ErrorContext& c) { return c.At().Is("ELSE"); },
         "the BEGIN ... END of the THEN part ends before the ELSE"},
        {{}, ForWithoutDo, "the FOR needs DO before its statement"},
        {{},
         [](const ErrorContext& c) { return BodyWithout(c, "WHILE", "DO"); },
         "the WHILE needs DO before its statement"},
        {{},
         [](const ErrorContext& c) { return BodyWithout(c, "IF", "THEN"); },
         "the IF needs THEN before its statement"},
        {{}, ForWithoutTo, "a FOR counts from its start value TO or DOWNTO its end value"},
        {{msg::SyntaxError}, RepeatWithoutUntil, "the REPEAT needs UNTIL and a condition"},
        {{}, SemicolonMissingAtLineEnd, "a ';' may be missing at the end of line {before_line}"},
        {{}, SemicolonMissingInLine, "a ';' may be missing before {at}"},

        // Numbers and other literals.
        {{msg::ErrorInConstant},
         [](const ErrorContext& c) { return c.At().Is("-") && c.After().kind == TokenKind::Word; },
         "a minus sign stands only before a number: write 0 - {next}"},
        {{msg::ErrorInConstant},
         [](const ErrorContext& c) {
             // Here a number does follow the sign, but with a gap, as in - 5; the hint then reads
             // -5. A word after the sign belongs to the rule above, which advises a subtraction
             // from 0 instead.
             return c.At().Is("-") && c.After().kind == TokenKind::Number &&
                    !Adjacent(c.At(), c.After());
         },
         "write the minus sign right before the number: -{next}"},
        {{msg::ErrorInConstant, msg::IncorrectExponent},
         NumberWithExponentBefore,
         "write a number's exponent as E5 or E-5"},
        {{msg::ErrorInConstant},
         [](const ErrorContext& c) {
             // 3,14 becomes the advice 3.14. Both neighbours must touch the comma, so that two
             // numbers listed with a blank, as in 3, 14, are not taken for one real number.
             return c.At().Is(",") && IsWholeNumber(c.Before()) && IsWholeNumber(c.After()) &&
                    Adjacent(c.Before(), c.At()) && Adjacent(c.At(), c.After());
         },
         "a real number is written with a point: {before}.{next}"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) {
             // For .5 the hint reads 0.5. The digits must touch the point, and they must be whole,
             // as a number with a point of its own would give a wrong example.
             return c.At().Is(".") && IsWholeNumber(c.After()) && Adjacent(c.At(), c.After());
         },
         "write a digit before the point: 0.{next}"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) {
             // Unlike the rules for the minus sign, this one asks for no adjacency: +5 and + 5
             // both get the advice to write 5.
             return c.At().Is("+") && c.After().kind == TokenKind::Number;
         },
         "a number takes no plus sign: write {next}"},
        {{msg::ConstantOverflow},
         [](const ErrorContext& c) { return c.At().Is(".") && IsRealNumber(c.Before()); },
         "a number has one point at most"},
        {{Expected('\'')},
         [](const ErrorContext& c) { return c.At().kind == TokenKind::Text && c.onToken; },
         "a CHAR holds one character; only WRITE takes a longer text"},
        {{},
         [](const ErrorContext& c) { return c.At().Is("\"") && c.onToken; },
         "a text is written in apostrophes: 'like this'"},

        // Types.
        {{msg::InvalidConstruction, msg::TypeMismatch},
         AssignmentCalculatesTwice,
         "an assignment holds one operator or one comparison: split it in two"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // The token right after FOR is the counting variable. An error further on in the
             // statement, say at the end value, does not match, even when that value is a DOUBLE.
             return StatementWord(c).Is("FOR") && c.at == c.statement + 1 &&
                    ScalarType(c.DeclaredType(c.At())) == TypeDouble;
         },
         "a FOR variable cannot be a DOUBLE"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // With A declared INTEGER, A := 40000 gives "40000 is an INT64". PartnerType covers
             // comparisons too, so this rule has to stand above the general one on comparisons,
             // which would hide the more exact reason.
             return NumberTypeAt(c) == TypeInt64 && PartnerType(c) == TypeInteger;
         },
         "{number} is an INT64: INTEGER numbers run from -32767 to 32767"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // With X a DOUBLE, X = 5 leads to the advice 5.0 and X = -3 to -3.0. Numbers that are
             // DOUBLE already are left out, since adding .0 to them would make no valid number.
             return IsComparison(c.Before()) && PartnerType(c) == TypeDouble &&
                    (NumberTypeAt(c) == TypeInteger || NumberTypeAt(c) == TypeInt64);
         },
         "compare a DOUBLE with a real number: write {number}.0"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) { return PartnerType(c) == TypeChar && NumberTypeAt(c) != 0; },
         "a CHAR value is a character in apostrophes, as 'A'"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // Any number counts, whatever its type, and both an assignment to a BOOLEAN and a
             // comparison with one lead here, because PartnerType looks at either symbol.
             return PartnerType(c) == TypeBoolean && NumberTypeAt(c) != 0;
         },
         "a BOOLEAN value is TRUE or FALSE"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // The type is looked up once and tested against both whole types. ScalarType is
             // applied to the value as well, so an element of a CHAR array is treated like a CHAR
             // variable.
             const int partner = PartnerType(c);
             return c.Before().Is(":=") && (partner == TypeInteger || partner == TypeInt64) &&
                    ScalarType(c.DeclaredType(c.At())) == TypeChar;
         },
         "ORD gives the number of a CHAR"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) { return c.Before().Is(":=") && NumberTypeAt(c) == TypeDouble; },
         "a number with a point or an E is a DOUBLE: it fits only a DOUBLE"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // The type of the target is not asked for: the message already says that the two
             // sides differ, so a DOUBLE on the right means something else on the left. Literal
             // numbers were dealt with by the rule above; this one is for declared names.
             return c.Before().Is(":=") && ScalarType(c.DeclaredType(c.At())) == TypeDouble;
         },
         "a DOUBLE is made whole with TRUNC or ROUND, which give an INT64"},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) {
             // TRUNC and ROUND are no declared names, so their INT64 result has to be recognised
             // by the word itself.
             const bool int64 = ScalarType(c.DeclaredType(c.At())) == TypeInt64 ||
                                IsOneOf(c.At(), {"TRUNC", "ROUND"});
             // The target must be an INTEGER, as the advice is about narrowing. An INT64 given to
             // a variable of another type passes on to the rules below.
             return c.Before().Is(":=") && PartnerType(c) == TypeInteger && int64;
         },
         "an INT64 fits an INTEGER only with \"convert INT64 to INTEGER\""},
        {{msg::TypeMismatch},
         [](const ErrorContext& c) { return IsComparison(c.Before()); },
         "both sides of a comparison must have the same type"},
        {{msg::OperationMismatch},
         [](const ErrorContext& c) { return c.At().Is("/"); },
         "/ divides DOUBLE values: whole numbers are divided with DIV"},
        {{msg::OperationMismatch},
         [](const ErrorContext& c) {
             return IsOneOf(c.At(), {"DIV", "MOD"});
         },
         "DIV and MOD divide whole numbers: a DOUBLE is divided with /"},
        {{msg::OperationMismatch},
         [](const ErrorContext& c) {
             // The left operand decides, so C + 1 with C a CHAR gets the hint, whereas in 1 + C
             // the symbol before the sign is a number and the rule stays out.
             return IsOneOf(c.At(), {"+", "-"}) &&
                    ScalarType(c.DeclaredType(c.Before())) == TypeChar;
         },
         "a CHAR is counted on with SUCC and PRED, or through ORD and CHR"},

        // Conditions.
        {{},
         [](const ErrorContext& c) {
             // Without a condition the range is empty and first is -1, so Tok is asked for that
             // index and must not answer with NOT.
             const Range condition = Condition(c);
             // The error has to stand behind the NOT, at whatever distance, and the message does
             // not matter, because the compiler may stop at different symbols after it.
             return c.Tok(condition.first).Is("NOT") && c.at > condition.first;
         },
         "a condition cannot begin with NOT: compare with FALSE instead"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) { return RightAfterEqualSign(c, ">"); },
         "write >= for greater or equal"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) { return RightAfterEqualSign(c, "<"); },
         "write <= for less or equal"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) { return RightAfterEqualSign(c, "="); },
         "a comparison is written with one ="},
        {{msg::IncorrectCondition},
         [](const ErrorContext& c) { return c.At().Is("!"); },
         "write <> for not equal"},
        {{msg::InvalidConstruction},
         ConditionJoinsComparisons,
         "a condition holds one comparison: keep each in a BOOLEAN variable"},
        {{msg::InvalidConstruction, msg::TypeMismatch, msg::SyntaxError},
         [](const ErrorContext& c) { return InCondition(c) && ConditionCalculates(c); },
         "a comparison has one operand a side: compute the value first"},
        {{msg::SyntaxError},
         ConditionIsNoBoolean,
         "a condition is a comparison or a BOOLEAN variable"},

        // Expressions.
        {{msg::AssignExpected},
         [](const ErrorContext& c) { return c.At().Is("="); },
         "a value is given with :=, and = compares"},
        {{msg::AssignExpected},
         [](const ErrorContext& c) { return c.At().Is(":"); },
         "a value is given with :=, without a blank between : and ="},
        {{msg::InvalidValue},
         [](const ErrorContext& c) {
             // This has to stand before the next rule, which accepts any "(" under the same
             // message and would send the reader off to function names.
             return c.At().Is("(") && IsOneOf(c.Before(), {"IF", "WHILE", "UNTIL"});
         },
         "a condition is written without parentheses"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) { return c.At().Is("("); },
         "parentheses stand only after a function name, as ABS(X)"},
        {{msg::InvalidValue},
         [](const ErrorContext& c) {
             // Here the error is on the function word and not on the parenthesis, so the two rules
             // above do not apply. ABS (X) is caught, ABS(X) is not.
             return IsFunctionWord(c.At()) && c.After().Is("(") && !Adjacent(c.At(), c.After());
         },
         "write no blank between {at} and ("},
        {{msg::InvalidValue},
         [](const ErrorContext& c) {
             // These are the places where a value is due: after :=, "(", a comma, an operator or a
             // comparison. At the start of a statement an unknown word is more likely a misspelt
             // statement than a function.
             const bool operand = IsOneOf(c.Before(), {":=", "(", ","}) || IsOperator(c.Before()) ||
                                  IsComparison(c.Before());
             // A := SIN(X) comes here, as SIN is a word, is not reserved and touches its "(".
             // Without this rule it would fall through to the last one, which says nothing about
             // the functions there are.
             return operand && c.At().kind == TokenKind::Word && !IsReservedWord(c.At()) &&
                    c.After().Is("(") && Adjacent(c.At(), c.After());
         },
         "the built-in functions are {functions}"},
        {{msg::QuoteOrVariableExpected},
         TextWithoutOpeningApostrophe,
         "the text may lack its opening apostrophe"},
        {{msg::ProgramExpected},
         [](const ErrorContext& c) {
             // PROGRAMTEST; is one word that begins with PROGRAM and is followed directly by the
             // ";". Other errors with this message meet the empty hint below, which keeps them
             // from the catch-all rule at the end.
             return c.At().text.starts_with("PROGRAM") && c.After().Is(";");
         },
         "write a blank after PROGRAM"},
        {{msg::ProgramExpected}, Always, ""},
        {{msg::InvalidConstruction},
         [](const ErrorContext& c) {
             // For A(3) with A declared as an array, the hint shows A[...]. The type is that of
             // the symbol before the parenthesis, so the name must stand directly before it.
             return c.At().Is("(") && IsArrayType(c.DeclaredType(c.Before()));
         },
         "an array element is written with brackets: {before}[...]"},
        {{msg::SemicolonExpected},
         [](const ErrorContext& c) { return c.Before().Is(")") && IsOperator(c.At()); },
         "a function call stands alone after :=: compute the rest after it"},
        {{Expected(')')},
         [](const ErrorContext& c) {
             // Exactly one symbol stands between the "(" and the error. In ABS(X + 1) with ABS as
             // token 4, X is 6 and the error is at the + in 7: 7 - 2 is the "(" and 7 - 3 is ABS.
             return c.Tok(c.at - 2).Is("(") && IsFunctionWord(c.Tok(c.at - 3));
         },
         "a function takes one variable, constant or number"},
        {{Expected(']')},
         [](const ErrorContext& c) { return IsOperator(c.At()); },
         "an index is one variable, constant or number"},
        {{msg::UnknownVariable, msg::UnknownIdentifier},
         [](const ErrorContext& c) { return c.At().IsLetter(); },
         "{at} is not declared: give it a type in a VAR section"},

        // Input and output.
        {{msg::QuoteOrVariableExpected},
         [](const ErrorContext& c) { return InWrite(c) && NumberTypeAt(c) != 0; },
         "WRITE takes a variable or a text, no number: write the text '{number}'"},
        {{msg::QuoteOrVariableExpected},
         [](const ErrorContext& c) { return c.At().Is(")") && c.Before().Is("("); },
         "WRITE needs a variable or a text; WRITELN('') ends a line"},
        {{msg::QuoteOrVariableExpected, Expected(')')},
         [](const ErrorContext& c) { return InWrite(c) && c.At().Is(","); },
         "WRITE takes one argument: write each with a WRITE of its own"},
        {{Expected(')')},
         [](const ErrorContext& c) {
             // A doubled apostrophe, as in 'IT''S', ends one text and starts the next at once, so
             // it shows up as two texts without a gap.
             return c.At().kind == TokenKind::Text && c.Before().kind == TokenKind::Text &&
                    Adjacent(c.Before(), c.At());
         },
         "a text cannot hold an apostrophe, not even one written twice"},
        {{msg::QuoteOrVariableExpected},
         [](const ErrorContext& c) {
             // NOT is listed by name because IsFunctionWord leaves it out.
             return IsFunctionWord(c.At()) || IsOneOf(c.At(), {"NOT", "TRUE", "FALSE"});
         },
         "WRITE takes a variable or a text: assign the value first"},
        {{msg::QuoteOrVariableExpected},
         [](const ErrorContext& c) { return InWrite(c) && c.At().Is(":"); },
         "WRITE takes no field width: write the variable alone"},
        {{msg::SyntaxError},
         [](const ErrorContext& c) { return InWrite(c) && IsOperator(c.At()); },
         "WRITE takes one variable or one text: compute the value first"},
        {{msg::SyntaxError},
         [](const ErrorContext& c) {
             // Counting back from the error must give a name, a "(" and the WRITE or READ word, so
             // the argument is one variable and the call is still open: with WRITE as token 7, the
             // error is at 10. An operator at that spot in a WRITE was taken by the rule above,
             // where a ")" would not help.
             return IoCall(c) == c.at - 3 && c.Tok(c.at - 2).Is("(") && c.Before().IsLetter();
         },
         "a ')' may be missing after {before}"},
        {{msg::OpenParenExpected},
         [](const ErrorContext& c) { return IsWriteWord(c.Before()); },
         "{before} takes ( and an argument; WRITELN('') ends a line"},
        {{msg::OpenParenExpected},
         [](const ErrorContext& c) { return IsReadWord(c.Before()); },
         "{before} always takes a variable in parentheses"},
        {{msg::OpenParenExpected}, Always, ""},
        {{msg::ReadlnExpected}, Always, "READ reads one character; a number is read with READLN"},
        {{msg::ReadExpected}, Always, "READLN reads a number; a character is read with READ"},
        {{msg::CannotRead}, Always, "only numbers and characters can be read"},
        {{msg::VariableExpected},
         [](const ErrorContext& c) { return InRead(c) && c.At().Is(","); },
         "READ and READLN read one variable each"},
        {{msg::VariableExpected}, InRead, "READ and READLN read into a variable"},
        {{msg::TooLongText}, TextOpenBefore, "the text has no closing apostrophe on its line"},
        {{msg::TooLongText},
         Always,
         "a text holds at most 39 characters: split it over two WRITEs"},

        // Declarations.
        {{msg::ConstPrimaryTypeExpected},
         [](const ErrorContext& c) { return c.At().Is(":="); },
         "a constant is declared with =, as N = 5"},
        {{msg::CommaOrColonExpected},
         [](const ErrorContext& c) { return IsTypeWord(c.At()); },
         "write a ':' between the names and their type"},
        {{msg::TypeExpected},
         [](const ErrorContext& c) { return c.At().kind == TokenKind::Word; },
         "the types are {types}"},
        {{msg::RangeExpected},
         [](const ErrorContext& c) { return c.At().Is(","); },
         "array bounds are written with .., as [1..5]"},

        // Last, as any message may stop at such a word.
        {{},
         [](const ErrorContext& c) {
             // A length of 1 is left out since a single letter is a valid name, and a reserved
             // word may be spelt correctly yet stand in the wrong place. WRITLN, for one, is
             // caught. If this rule fails as well, no hint is given.
             return c.onToken && c.At().kind == TokenKind::Word && c.At().length > 1 &&
                    !IsReservedWord(c.At());
         },
         "{at} is no reserved word, and names are single letters A to Z"},
    };
    return rules;
}

std::string LineNumber(int line) {
    return std::to_string(line);
}

// The hint with its placeholders filled in.
std::string FillIn(std::string hint, const ErrorContext& c) {
    // The values are functions, so only those whose placeholder occurs in the hint are worked out.
    // They hold a reference to the context and must not outlive this call.
    const std::vector<std::pair<std::string_view, std::function<std::string()>>> values = {
        {"{at}", [&] { return c.At().text; }},
        {"{before}", [&] { return c.Before().text; }},
        {"{next}", [&] { return c.After().text; }},
        {"{number}", [&] { return NumberAt(c); }},
        {"{statement}", [&] { return StatementWord(c).text; }},
        {"{before_line}", [&] { return LineNumber(c.Before().line); }},
        {"{comment_line}", [&] { return LineNumber(c.openComment.line); }},
        {"{quote_line}", [&] { return LineNumber(c.quoteFromComment.line); }},
        {"{functions}", [] { return FunctionNames(); }},
        {"{types}", [] { return TypeNames(); }},
    };
    for (const auto& [name, value] : values) {
        for (size_t at = hint.find(name); at != std::string::npos;) {
            const std::string text = value();
            hint.replace(at, name.size(), text);
            // The search goes on behind the inserted text, so a symbol that contains the
            // placeholder's own name cannot cause an endless loop. In -{next} with 5 as the next
            // symbol, the name at 1 becomes 5 and the search resumes at 2.
            at = hint.find(name, at + text.size());
        }
    }
    return hint;
}

bool Explains(const HintRule& rule, std::string_view message) {
    return rule.messages.empty() ||
           std::any_of(rule.messages.begin(), rule.messages.end(), [&](const std::string& m) {
               // The rule's text is cut and not the reported one, so a 35-character message
               // matches by its first 30, and a shorter one is compared whole. Messages that agree
               // in their first 30 characters cannot be told apart here.
               return std::string_view(m).substr(0, MessageLength) == message;
           });
}

}  // namespace

// The message must be passed as reported, already cut to length, and line and column must refer to
// these same lines. An empty result has two causes: no rule fitted, or the one that did has an
// empty hint.
std::string CompileHint(const std::vector<std::u32string>& lines, std::string_view message,
                        int line, int column) {
    const ErrorContext context = hints::ReadErrorContext(lines, line, column);
    for (const HintRule& rule : Rules()) {
        // The message is compared first, so a situation runs only for errors its rule is meant
        // for. Several situations rely on that and leave out checks that the message already
        // implies.
        if (Explains(rule, message) && rule.applies(context)) return FillIn(rule.hint, context);
    }
    return {};
}

// A successful result returns before its message and position are looked at. Otherwise the source
// is split into lines here and the overload above does the work.
std::string CompileHint(std::u32string_view text, const CompileResult& result) {
    if (result.Success) return {};
    return CompileHint(SourceTextLines(text), result.Message, result.Line, result.Column);
}

}  // namespace pascal
