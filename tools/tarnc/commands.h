#pragma once
// The commands tarnc test and tarnc grade. Each takes the parsed command
// line, the folder of lib.cod and a machine whose memory holds the ROM, and
// gives tarnc's exit status.

#include <filesystem>

#include "machine/machine.h"
#include "tools/tarnc/options.h"

namespace tarnc {

int TestCommand(const Options& options, const std::filesystem::path& data,
                const mmix::Machine& started);
int GradeCommand(const Options& options, const std::filesystem::path& data,
                 const mmix::Machine& started);

}  // namespace tarnc
