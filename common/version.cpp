// The version line of the programs.

#include "common/version.h"

#include <cstdio>
#include <string>

namespace common {

// Supplies the version text set by TARN_VERSION at build time, an exact-match search for the
// argument that asks for it, and the line printed in answer.
std::string_view Version() {
    return TARN_VERSION;
}

bool VersionAsked(int argc, char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") return true;
    }
    return false;
}

int PrintVersion(std::string_view program) {
    std::string line = std::string(program) + ' ' + std::string(Version()) + '\n';
    std::fputs(line.c_str(), stdout);
    return 0;
}

}  // namespace common
