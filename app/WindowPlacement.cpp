/*
 * Centres a frame in a work area, then clamps its corner so an oversized frame never starts beyond
 * the desktop's top-left.
 */
#include "app/WindowPlacement.h"

#include <algorithm>

QPoint CentredPosition(const QRect& workArea, const QSize& frameSize, const QPoint& desktopTopLeft)
{
    const int left = workArea.left() + (workArea.width() - frameSize.width()) / 2;
    const int top = workArea.top() + (workArea.height() - frameSize.height()) / 2;
    // A 2000-wide frame in a 1920-wide area at x 0 gives left -40, clamped to the desktop's left
    // edge.
    return {std::max(left, desktopTopLeft.x()), std::max(top, desktopTopLeft.y())};
}
