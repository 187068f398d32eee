#pragma once
// The font size of the editor, the code table and the display screen, for a
// projector: a percentage of the desktop's fixed font, one of the steps that
// the View menu's Larger and Smaller go through.

#include <QFont>
#include <array>

namespace tarn {

inline constexpr std::array<int, 11> FontSizeSteps = {70,  80,  90,  100, 110, 125,
                                                      150, 175, 200, 250, 300};
inline constexpr int NormalFontSize = 100;

enum class FontSizeChange { Smaller, Larger };

// The next step from `percent` in the direction of `change`; the smallest
// and the largest step stay where they are.
int NextFontSize(int percent, FontSizeChange change);

bool IsFontSizeStep(int percent);

// `base` at `percent` of its size; the text is drawn at that size, never
// scaled as a picture.
QFont SizedFont(const QFont& base, int percent);

// A length of the normal layout (a row, a window's width) at `percent`.
int SizedLength(int length, int percent);

}  // namespace tarn
