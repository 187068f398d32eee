#pragma once
// The compiler's front door: a program text in, the program image in main RAM
// and a CompileResult out.
//
//     pascal::CompileResult result;
//     pascal::CompileSetup setup{options, folder / "lib.cod", &events};
//     if (!pascal::Compile(text, setup, memory, result))
//         report(result.Line, result.Column, result.Message);

#include <string_view>

#include "compiler/compile_result.h"

namespace mmix {
class MachineMemory;
}

namespace pascal {

// The Compile command on a program text: at most 20 lines of at most 80
// characters of the machine's 8-bit set, then the compilation, which stores
// the program into main RAM from address 0 and updates `result`. Returns
// result.Success.
bool Compile(std::u32string_view text, const CompileSetup& setup, mmix::MachineMemory& memory,
             CompileResult& result);

}  // namespace pascal
