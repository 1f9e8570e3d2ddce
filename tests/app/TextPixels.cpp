/*
 * Counts the pixels of a margin-trimmed area whose grey level differs from the area's top-left
 * pixel by more than 80.
 */
#include "TextPixels.h"

#include <cstdlib>

int TextPixels(const QImage& image, const QRect& area, int margin)
{
    const QRect inside = area.adjusted(margin, margin, -margin, -margin) & image.rect();
    // Clipping to the image keeps every read inside it, and an area that clips to nothing counts
    // zero.
    if (inside.isEmpty())
        return 0;
    const int background = qGray(image.pixel(inside.topLeft()));
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += std::abs(qGray(image.pixel(x, y)) - background) > 80;
    return count;
}
