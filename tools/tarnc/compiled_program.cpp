/*
 * Compiles a program's bytes into the memory of its own machine and later names the statement a
 * run halted in. CompileProgramText must come first, since HaltedStatementText reads the result
 * and the source encoding it stores.
 */
#include "tools/tarnc/compiled_program.h"

#include <iostream>

#include "compiler/compile.h"
#include "compiler/operator_text.h"
#include "tools/tarnc/stream_console.h"

namespace tarnc {

void StderrCompilerEvents::ShowMessage(pascal::BoxKind, const std::string& text) {
    std::cerr << "tarnc: " << text << '\n';
}

void CompileProgramText(std::string_view bytes, const pascal::CompileSetup& setup,
                        CompiledProgram& program) {
    program.source = pascal::DecodeText(bytes);
    pascal::Compile(program.source.text, setup, program.machine.Memory, program.result);
}

std::string HaltedStatementText(const CompiledProgram& program, int64_t haltedAt,
                                int64_t lastOperator) {
    const pascal::CompileResult& result = program.result;
    const std::vector<pascal::OperatorStatement> statements = pascal::OperatorStatements(result);
    const int k = pascal::HaltedStatement(result, statements, haltedAt, lastOperator);
    // k indexes both the statements and Operators.Entries, so the two must run in parallel; a
    // negative k means no statement was found.
    if (k < 0) return {};
    return TerminalText(pascal::StatementLine(statements[static_cast<size_t>(k)],
                                              result.Operators.Entries[static_cast<size_t>(k)]),
                        program.source.encoding);
}

}  // namespace tarnc
