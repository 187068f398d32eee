/*
 * Splits help lines at their link markup. SplitLinks walks the line from left to right, taking the
 * plain text before each opening mark and then the link itself, and stops at the first fault in
 * the markup. PlainLine builds on it and joins the shown texts.
 */
#include "workbench/help/help_links.h"

namespace help {

namespace {

constexpr std::string_view kOpen = "[[";
constexpr std::string_view kClose = "]]";
constexpr int kMaxContext = 99999;

// Reads a help context number: 1 to 5 decimal digits, nothing else.
bool ReadContext(std::string_view digits, int& context) {
    // Five digits at most also keep `value` from overflowing.
    if (digits.empty() || digits.size() > 5) return false;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > kMaxContext) return false;
    context = value;
    return true;
}

void AppendPlain(std::vector<HelpPiece>& pieces, std::string_view text) {
    if (text.empty()) return;
    // Text after another plain piece is added to it, which keeps plain neighbours in one piece.
    if (!pieces.empty() && pieces.back().link < 0) {
        pieces.back().text += text;
    } else {
        pieces.push_back({std::string(text), -1});
    }
}

}  // namespace

SplitResult SplitLinks(std::string_view line) {
    SplitResult result;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t open = line.find(kOpen, pos);
        if (open == std::string_view::npos) {
            AppendPlain(result.pieces, line.substr(pos));
            break;
        }
        AppendPlain(result.pieces, line.substr(pos, open - pos));
        size_t close = line.find(kClose, open + kOpen.size());
        if (close == std::string_view::npos) {
            // The pieces found before an error stay in the result, so callers must look at `error`
            // before using them.
            result.error = "link not closed by ]]";
            return result;
        }
        // In "See [[12|this]] now", open is 4 and close is 13, so inner is the 7 characters
        // "12|this" and the search goes on at 15.
        std::string_view inner = line.substr(open + kOpen.size(), close - open - kOpen.size());
        if (inner.find(kOpen) != std::string_view::npos) {
            result.error = "link inside a link";
            return result;
        }
        // Only the first bar separates; later ones belong to the shown text.
        size_t bar = inner.find('|');
        int context = 0;
        if (bar == std::string_view::npos || !ReadContext(inner.substr(0, bar), context)) {
            result.error = "link needs a context number and \"|\": [[N|text]]";
            return result;
        }
        std::string_view shown = inner.substr(bar + 1);
        if (shown.find_first_not_of(' ') == std::string_view::npos) {
            result.error = "link without shown text";
            return result;
        }
        result.pieces.push_back({std::string(shown), context});
        pos = close + kClose.size();
    }
    return result;
}

std::string PlainLine(std::string_view line) {
    SplitResult split = SplitLinks(line);
    // A line with faulty markup comes back unchanged.
    if (!split.error.empty()) return std::string(line);
    std::string text;
    for (const HelpPiece& piece : split.pieces) text += piece.text;
    return text;
}

}  // namespace help
