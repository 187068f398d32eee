/*
 * Steps through the font percentages and scales fonts and lengths by them.
 */
#include "workbench/font_size.h"

#include <QFontInfo>
#include <algorithm>

namespace tarn {

int NextFontSize(int percent, FontSizeChange change) {
    if (change == FontSizeChange::Larger) {
        // A percentage between two steps works too: from 105, Larger gives 110 and Smaller gives
        // 100.
        const auto next = std::upper_bound(FontSizeSteps.begin(), FontSizeSteps.end(), percent);
        return next == FontSizeSteps.end() ? FontSizeSteps.back() : *next;
    }
    const auto below = std::lower_bound(FontSizeSteps.begin(), FontSizeSteps.end(), percent);
    return below == FontSizeSteps.begin() ? FontSizeSteps.front() : *(below - 1);
}

bool IsFontSizeStep(int percent) {
    return std::binary_search(FontSizeSteps.begin(), FontSizeSteps.end(), percent);
}

QFont SizedFont(const QFont& base, int percent) {
    QFont font = base;
    // The point size is -1 for a font set in pixels.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * percent / 100.0);
    else
        font.setPixelSize(std::max(1, SizedLength(QFontInfo(base).pixelSize(), percent)));
    return font;
}

int SizedLength(int length, int percent) {
    // Adding 50 rounds to the nearest: 50 at 125 percent gives 6300 / 100 = 63.
    return (length * percent + 50) / 100;
}

}  // namespace tarn
