#include "workbench/text_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

namespace tarn {

namespace fs = std::filesystem;

namespace {

constexpr size_t MaxExampleLine = 255;
constexpr const char* ExampleSeparator = ".\f";

std::string OpenError(const fs::path& file) {
    return "Cannot open file " + file.string() + ": " + std::strerror(errno);
}

bool ReadLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

TextLines ReadTextLines(const fs::path& file) {
    TextLines result;
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in || fs::is_directory(file)) {
        if (errno == 0) errno = fs::is_directory(file) ? EISDIR : ENOENT;
        result.error = OpenError(file);
        return result;
    }
    std::string line;
    while (ReadLine(in, line)) result.lines.push_back(line);
    return result;
}

std::string SaveThroughTemporary(const fs::path& target,
                                 const std::function<bool(const fs::path&)>& write) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code status;
    if (!fs::is_directory(folder, status)) return "Cannot write file " + target.string();
    std::random_device random;
    std::string name = ".";
    name.append(target.filename().string()).append(".").append(std::to_string(random()));
    name.append(".tmp");
    const fs::path temporary = folder / name;
    if (!write(temporary)) {
        fs::remove(temporary, status);
        return "Cannot write file " + target.string();
    }
    fs::rename(temporary, target, status);
    if (status) {
        fs::remove(temporary, status);
        return "Cannot write file " + target.string();
    }
    return {};
}

std::string SaveTextLines(const fs::path& target, const std::vector<std::string>& lines) {
    return SaveThroughTemporary(target, [&lines](const fs::path& file) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) out << line << "\r\n";
        out.close();
        return static_cast<bool>(out);
    });
}

Example ReadExample(const fs::path& file, int number) {
    Example example;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        example.error = OpenError(file);
        return example;
    }
    std::string line;
    for (int count = 0; count < number;) {
        if (!ReadLine(in, line)) return example;
        if (line == ExampleSeparator) ++count;
    }
    std::vector<std::string> lines;
    while (ReadLine(in, line) && line != ExampleSeparator) {
        if (line.size() > MaxExampleLine) line.resize(MaxExampleLine);
        lines.push_back(line);
    }
    example.lines = std::move(lines);
    return example;
}

}  // namespace tarn
