#pragma once
// Building the monitor's output texts from pieces.

#include "common/joined_text.h"

namespace quern {

using common::Join;

}  // namespace quern
