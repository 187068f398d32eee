#pragma once
// The profile of a run as tarnc writes it after the run: a line per
// operator (line number, times entered, instructions, share of the total,
// statement), then the total, the library, the ROM and its routines.

#include <string>

#include "compiler/run_profile.h"

namespace tarnc {

std::string ProfileReport(const pascal::RunProfile& profile);

}  // namespace tarnc
