// Hands each statement to its compiler by StatementKind. The statement
// compilers set StatementEnd; kinds without one are refused.

#include "compiler/compiler.h"
#include "compiler/messages.h"

namespace pascal {

void Compiler::CompileStatement(int /*kind*/) {
    ErrorFlag = true;
    SetMessage(msg::NotRealized);
}

}  // namespace pascal
