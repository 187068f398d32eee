/*
 * Works out where a top-level window goes and moves it there. The rectangle functions are pure
 * geometry on whole frames; PlaceWindow adds the frame margins to the window's size, picks a
 * rectangle through them and takes the margins off again if it has to resize. Qt's WA_Moved
 * attribute, set by move and setGeometry, links the parts: after RestorePlace or PlaceWindow has
 * positioned a window, ShowInFront leaves its position alone.
 */
#include "workbench/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarn {

namespace {

// The frame around the window's content: its own once the window system has
// framed it, else the anchor's, which the same window system framed alike.
QMargins FrameMargins(const QWidget* window, const QWidget* anchor) {
    // The window comes first so that its own margins win. Null margins mean that no frame is known
    // yet, and the search goes on to the anchor; without either, the frame is taken as having no
    // width.
    for (const QWidget* framed : {window, anchor}) {
        if (framed && framed->windowHandle()) {
            const QMargins margins = framed->windowHandle()->frameMargins();
            if (!margins.isNull()) return margins;
        }
    }
    return {};
}

// Rectangles that do not overlap have an empty intersection, which counts as 0 here. The product
// is formed in 64 bits so that large sides cannot overflow.
int64_t Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : int64_t{rect.width()} * rect.height();
}

}  // namespace

QRect KeptInside(QRect frame, const QRect& available) {
    // The size is cut before the position is clamped, since std::clamp needs a lower bound no
    // greater than the upper. In an area 1920 wide starting at 0, a frame 400 wide at x 1800 moves
    // to 1520.
    frame.setWidth(std::min(frame.width(), available.width()));
    frame.setHeight(std::min(frame.height(), available.height()));
    frame.moveLeft(
        std::clamp(frame.x(), available.x(), available.x() + available.width() - frame.width()));
    frame.moveTop(
        std::clamp(frame.y(), available.y(), available.y() + available.height() - frame.height()));
    return frame;
}

QRect BesideOf(const QSize& size, const QRect& anchor, const QRect& available) {
    // In the order of preference; a place has room when, kept inside the
    // available area, it still leaves the anchor uncovered.
    const QRect places[] = {
        QRect(QPoint(anchor.x() + anchor.width(), anchor.y()), size),   // right
        QRect(QPoint(anchor.x() - size.width(), anchor.y()), size),     // left
        QRect(QPoint(anchor.x(), anchor.y() + anchor.height()), size),  // below
    };
    QRect best;
    int64_t leastCovered = std::numeric_limits<int64_t>::max();
    // With an area 1920 wide, an anchor from x 500 to 1700 and a size of 400 by 300, the right
    // place is pushed back to 1520 and covers 180 by 300 of a tall anchor, 54000 in all. The left
    // place at 100 covers nothing and wins.
    for (const QRect& place : places) {
        const QRect inside = KeptInside(place, available);
        const int64_t covered = Area(inside.intersected(anchor));
        // The strict comparison keeps the earlier place on a tie, which upholds the order of
        // preference.
        if (covered < leastCovered) {
            best = inside;
            leastCovered = covered;
        }
    }
    return best;
}

QRect BelowOf(const QSize& size, const QRect& anchor, const QRect& available) {
    // QRect's bottom is the last row inside the rectangle, hence the step of 1. Where there is no
    // room below, KeptInside pushes the frame up into the anchor, and the overlap test then
    // notices it.
    const QRect below = KeptInside(QRect(anchor.bottomLeft() + QPoint(0, 1), size), available);
    if (!below.intersects(anchor)) return below;
    return BesideOf(size, anchor, available);
}

void PlaceWindow(QWidget* window, const QWidget* anchor, Placement placement) {
    // A window without an explicit size is first fitted to its content, because the placement
    // depends on the size.
    if (!window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QScreen* screen = anchor ? anchor->screen() : window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    const QMargins margins = FrameMargins(window, anchor);
    const QSize size = window->size().grownBy(margins);

    QRect frame;
    if (placement == Placement::Beside && anchor) {
        frame = BesideOf(size, anchor->frameGeometry(), available);
    } else if (placement == Placement::Below && anchor) {
        frame = BelowOf(size, anchor->frameGeometry(), available);
    } else {
        frame = QRect(QPoint(), size);
        frame.moveCenter((anchor ? anchor->frameGeometry() : available).center());
        frame = KeptInside(frame, available);
    }
    // The sizes differ when KeptInside has cut the frame; resize takes the content's size, so the
    // margins come off first.
    if (frame.size() != size) window->resize(frame.size().shrunkBy(margins));
    window->move(frame.topLeft());  // a window's position is its frame's
}

WindowPlace PlaceOf(const QWidget* window) {
    return {window->normalGeometry(), window->isMaximized()};
}

// The whole area must fit one screen; an area that spans two screens does not count.
bool InsideAScreen(const QRect& area) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&area](const QScreen* screen) {
        return screen->availableGeometry().contains(area);
    });
}

bool RestorePlace(QWidget* window, const WindowPlace& place) {
    QRect area = place.geometry;
    // The upper limit is applied last. For a window fixed at 300 by 200, a stored 500 by 400
    // becomes 300 by 200 again.
    area.setSize(area.size().expandedTo(window->minimumSize()).boundedTo(window->maximumSize()));
    if (!InsideAScreen(area)) return false;
    // The normal geometry is set before the maximized state, so that the window has it to return
    // to.
    window->setGeometry(area);
    if (place.maximized) window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

void ShowInFront(QWidget* window, const QWidget* anchor, Placement placement) {
    // A window placed once stays where it was left, also by the user.
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Moved))
        PlaceWindow(window, anchor, placement);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace tarn
