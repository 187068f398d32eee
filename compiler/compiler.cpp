// The compiler object: construction and the source text.

#include "compiler/compiler.h"

#include <string>
#include <vector>

namespace pascal {

Compiler::Compiler(mmix::MachineMemory& memory, CompilerEvents* events)
    : Memory(memory), Events(events) {
    for (auto& line : SourceBuffer) line.fill(' ');
    for (auto& line : ScanBuffer) line.fill(' ');
}

void Compiler::SetSource(const std::vector<std::string>& lines) {
    for (auto& line : SourceBuffer) line.fill(' ');
    for (size_t k = 0; k < lines.size() && k < SourceLines; ++k) {
        std::string_view text = lines[k];
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        for (size_t i = 0; i < text.size() && i < SourceColumns; ++i)
            SourceBuffer[k + 1][i + 1] = text[i];
    }
}

}  // namespace pascal
