#include "tools/tarnc/report_file.h"

#include <fstream>

#include "machine/file_replacement.h"

namespace tarnc {

// Written beside the file and put in its place once whole, so a report that
// cannot be written leaves the previous one as it was.
bool WriteReportFile(const std::filesystem::path& file, std::string_view text) {
    return mmix::SaveReplacing(file, [text](const std::filesystem::path& path) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        return !out.fail();
    });
}

std::string WithCrLf(std::string_view text) {
    std::string converted;
    for (char c : text) {
        if (c == '\n') converted += '\r';
        converted += c;
    }
    return converted;
}

}  // namespace tarnc
