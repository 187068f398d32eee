/*
 * Lays out the profile of a run as a text table with fixed columns. ProfileReport goes through the
 * profile and has TableLine format each row, which in turn gets its percentage from Share. Every
 * share is taken of the same total, so the rows can be compared with each other.
 */
#include "tools/tarnc/profile_report.h"

#include <cstdio>

namespace tarnc {

namespace {

// The titles are spaced by hand to match the widths in TableLine and Share; changing one means
// changing the others.
constexpr const char* Heading = "line   entered  instructions   share  statement\n";

// The share of `part` in `total` as "12.5%", six characters wide.
std::string Share(uint64_t part, uint64_t total) {
    char text[16];
    // A run without instructions has a total of 0 and shows 0.0% instead of dividing by zero. One
    // instruction out of 8 gives " 12.5%", and the full share "100.0%" just fills the six
    // characters.
    const double percent = total == 0 ? 0.0 : 100.0 * static_cast<double>(part) / total;
    std::snprintf(text, sizeof text, "%5.1f%%", percent);
    return text;
}

// One line of the table; line 0 and an `entered` of none leave their
// columns blank.
std::string TableLine(int line, const std::string& entered, uint64_t instructions, uint64_t total,
                      const std::string& label) {
    // Even two 64-bit numbers of 20 digits and a line number of 11 characters take 57 with the
    // gaps, so nothing is cut off.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%4s  %8s  %12llu  ",
                  line == 0 ? "" : std::to_string(line).c_str(), entered.c_str(),
                  static_cast<unsigned long long>(instructions));
    return numbers + Share(instructions, total) + "  " + label + '\n';
}

}  // namespace

std::string ProfileReport(const pascal::RunProfile& profile) {
    const uint64_t total = profile.Total;
    std::string text = Heading;
    for (const pascal::ProfileRow& row : profile.Rows)
        text += TableLine(row.Line, std::to_string(row.Entered), row.Instructions, total,
                          row.Statement);
    text += TableLine(0, "", total, total, "total");
    text += TableLine(0, "", profile.Library, total, "run-time library");
    text += TableLine(0, "", profile.Rom, total, "ROM");
    for (const pascal::RoutineCost& routine : profile.RomRoutines)
        text += TableLine(0, "", routine.Instructions, total, "  " + routine.Name);
    // Shown only when something was counted there, unlike the library and ROM rows, which appear
    // even with 0.
    if (profile.Elsewhere != 0) text += TableLine(0, "", profile.Elsewhere, total, "elsewhere");
    return text;
}

}  // namespace tarnc
