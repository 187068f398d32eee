#include "compiler/source_text.h"

#include <algorithm>

#include "compiler/compiler.h"

namespace pascal {

namespace {
constexpr const char* TooManyLines = "decrease number of lines";
constexpr const char* LineTooLong = "too long string";
}  // namespace

std::vector<std::string> SplitSourceLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size() && lines.size() <= static_cast<size_t>(SourceLines)) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

bool CheckSourceLines(const std::vector<std::string>& lines, Compiler& compiler) {
    compiler.ErrorFlag = false;
    if (lines.size() > SourceLines) {
        compiler.ErrorFlag = true;
        compiler.SetMessage(TooManyLines);
        compiler.ScanLine = SourceLines;
        compiler.ScanColumn = 1;
        return false;
    }
    auto tooLong = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.size() > SourceColumns;
    });
    if (tooLong == lines.end()) return true;
    compiler.ErrorFlag = true;
    compiler.SetMessage(LineTooLong);
    compiler.ScanLine = static_cast<int>(tooLong - lines.begin()) + 1;
    compiler.ScanColumn = 1;
    return false;
}

std::string MarkedLine(const Compiler& compiler) {
    int line = std::clamp(compiler.ScanLine, 1, SourceLines);
    int column = std::clamp(compiler.ScanColumn, 1, SourceColumns);
    const auto& text = compiler.SourceBuffer[line];
    std::string marked(text.begin() + 1, text.begin() + column);
    marked += '?';
    marked += text[column];
    if (marked.size() > SourceColumns) marked.resize(SourceColumns);
    return marked;
}

}  // namespace pascal
