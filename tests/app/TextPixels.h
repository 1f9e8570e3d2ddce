// What a widget test reads of a grabbed picture.
#pragma once

#include <QImage>
#include <QRect>

// Pixels of the area, less a margin on every side, that stand out from its
// background (its first pixel) by far more than smoothed edges do: the
// strokes of text that can be read.
int TextPixels(const QImage& image, const QRect& area, int margin);
