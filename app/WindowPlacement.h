// Where a window goes when it is first shown: centred in the work area of
// its screen, never left of or above the desktop's top-left corner.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner of the window's frame. Halves are truncated toward zero.
QPoint CentredPosition(const QRect& workArea, const QSize& frameSize, const QPoint& desktopTopLeft);
