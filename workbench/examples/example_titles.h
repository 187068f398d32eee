#pragma once
// The titles of the 53 examples, in the order of the example collection:
// item n of the example window selects example n of "examples.txt".

#include <array>

namespace tarn {

extern const std::array<const char*, 53> ExampleTitles;

}  // namespace tarn
