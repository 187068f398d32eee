/*
 * Prints a one-line error and hands back the status to return.
 */
#include "tools/tarnc/exit_status.h"

#include <iostream>

namespace tarnc {

int Fail(const std::string& message) {
    std::cerr << "tarnc: " << message << '\n';
    return UsageOrFileError;
}

}  // namespace tarnc
