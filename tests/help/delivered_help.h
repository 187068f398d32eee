#pragma once

// The help file as it is delivered, read once for all the help's tests.

#include <string>

#include "workbench/help/help_file.h"

namespace help_test {

inline const help::HelpResult& DeliveredHelp() {
    static const help::HelpResult result =
        help::LoadHelpFile(std::string(TARN_DATA_DIR) + "/tarn.hlp");
    return result;
}

}  // namespace help_test
