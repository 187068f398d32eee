#pragma once
// How tarnc ends: its exit statuses and its one-line errors.

#include <string>

namespace tarnc {

inline constexpr int Success = 0;
inline constexpr int CompileFailed = 1;
inline constexpr int RunHalted = 2;
inline constexpr int CaseFailed = 2;  // tarnc test: a case did not pass
inline constexpr int UsageOrFileError = 3;

// Writes "tarnc: MESSAGE" to standard error; gives UsageOrFileError.
int Fail(const std::string& message);

}  // namespace tarnc
