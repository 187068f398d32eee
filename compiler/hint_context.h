#pragma once
// What the hints read around an error, from the program text alone: the text
// cut into the symbols the compiler sees (comments left out, small letters
// outside texts read as capitals), the tokens at and before the error
// position, the statement of the main program that holds it, the declared
// type of each letter, and where a comment or a text that is open at the
// error began.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace pascal::hints {

enum class TokenKind { Word, Number, Text, Symbol };

struct Token {
    TokenKind kind = TokenKind::Symbol;
    std::string text;  // Latin-1; a word in capitals, a text with its apostrophes; empty: none
    int line = 0;      // of the first character, from 1
    int column = 0;
    int length = 0;      // in characters
    bool closed = true;  // a text whose closing apostrophe stands on its line

    bool Is(std::string_view t) const { return text == t; }
    bool IsLetter() const { return kind == TokenKind::Word && length == 1; }
    int EndColumn() const { return column + length; }  // the column after it
};

// A place in the text; line 0 is none.
struct TextPlace {
    int line = 0;
    int column = 0;
};

struct ErrorContext {
    int line = 0, column = 0;   // the error position
    char32_t character = U' ';  // the character there as typed; a blank past the line's end
    std::vector<Token> tokens;
    int at = 0;            // the token on the error position, else the first after it
    bool onToken = false;  // the error position lies on token `at` itself
    int mainBegin = -1;    // the BEGIN of the main program
    int statement = -1;    // the first token of the main program's statement that holds the error
    std::array<int, 26> declared{};  // TypeCode of each letter A..Z; 0 not declared
    TextPlace quoteFromComment;  // an apostrophe in a comment that leaves a text open at the error
    TextPlace openComment;       // the { of the comment open at the error or at the text's end
    bool commentFromText = false;  // that { stood in a text

    // Token k, or an empty token for an index outside the text.
    const Token& Tok(int k) const;
    const Token& At() const { return Tok(at); }
    const Token& Before() const { return Tok(at - 1); }
    const Token& After() const { return Tok(at + 1); }
    // The index of the first token in first..last that is `text`, -1 if none.
    int Find(std::string_view text, int first, int last) const;
    // The declared TypeCode of a letter token, 0 for anything else.
    int DeclaredType(const Token& token) const;
    // The TypeCode of the literal that begins at token k: a number (a minus
    // sign before it included), a text, TRUE or FALSE; 0 for anything else.
    int LiteralType(int k) const;
};

ErrorContext ReadErrorContext(const std::vector<std::u32string>& lines, int line, int column);

// The word of a reserved symbol as it stands in the keyword table: its
// leading letters and digits ("ABS" of "ABS(#", "MY" of "MY PROC#"); empty
// for an operator.
std::string_view KeywordWord(std::string_view stored);
// The TypeCode a type word names (TypeArray for ARRAY), as the keyword table
// gives it; TypeNone for any other token.
int WordType(const Token& word);

}  // namespace pascal::hints
