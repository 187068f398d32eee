#pragma once
// A program that compiles with every kind of operator the navigation meets:
// statements of their own lines, a FOR with its body on the same line, an
// IF with its branch.

namespace tarn::test {

inline const char* const TypicalProgram =
    "PROGRAM T;\n"
    "VAR I,S:INTEGER;\n"
    "BEGIN\n"
    "  S := 0;\n"
    "  FOR I := 1 TO 10 DO S := S + I;\n"
    "  IF S > 50 THEN WRITELN(S)\n"
    "END.";

}  // namespace tarn::test
