#pragma once
// Where the workbench's windows open: the first time a window is shown it is
// placed relative to the main window and kept inside the available area of
// the screen it opens on; later it opens where it was left.

#include <QRect>

class QWidget;

namespace tarn {

// `frame` moved, and cut where it is larger, so that it lies inside
// `available`.
QRect KeptInside(QRect frame, const QRect& available);

// A frame of `size` beside `anchor`: to its right, else to its left, else
// below it, where `available` has room for all of it; otherwise the place
// inside `available` that covers the least of `anchor`.
QRect BesideOf(const QSize& size, const QRect& anchor, const QRect& available);

// A frame of `size` below `anchor` where `available` has room for it under
// the anchor, else BesideOf the anchor.
QRect BelowOf(const QSize& size, const QRect& anchor, const QRect& available);

enum class Placement {
    CentredOver,  // centred over the anchor, or over the screen without one
    Beside,       // BesideOf the anchor
    Below,        // BelowOf the anchor
};

// Shows the top-level window in front of the others. Unless the window has
// been placed before, it is placed first, relative to `anchor`'s frame and
// inside the available area of the anchor's screen (the window's own without
// an anchor).
void ShowInFront(QWidget* window, const QWidget* anchor, Placement placement);

// Places the window as ShowInFront does, without showing it.
void PlaceWindow(QWidget* window, const QWidget* anchor, Placement placement);

// Where a window stood, to open there at the next start: its client area on
// the desktop (the normal one while it is maximized).
struct WindowPlace {
    QRect geometry;
    bool maximized = false;
};

WindowPlace PlaceOf(const QWidget* window);

// Whether `area` lies inside the available area of one of the screens.
bool InsideAScreen(const QRect& area);

// Puts the window back at `place` if that is still inside a screen (a
// window of fixed size keeps its own size) and returns true; otherwise
// leaves it to be placed when it is first shown.
bool RestorePlace(QWidget* window, const WindowPlace& place);

}  // namespace tarn
