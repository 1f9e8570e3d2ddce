/*
 * Builds the calendar's fonts from its base font at the geometry's sizes, clearing both caches
 * whenever they are rebuilt, and hands out a label font shrunk to fit a box, remembered by text
 * and box size.
 */
#include "calendar_control/PaintFonts.h"

#include "calendar_control/CalendarGeometry.h"

#include <algorithm>

void PaintFonts::prepare(const QFont& base, const CalendarGeometry& geometry)
{
    FBase = base;
    FLabelSize = geometry.lunarDaySize;
    FTitle = sized(geometry.titleTextSize, true);
    FWeek = sized(geometry.weekTextSize);
    FDay = sized(geometry.daySize);
    FLabel = sized(geometry.lunarDaySize);
    FTexts.clear();
    FFittedSizes.clear();
}

QFont PaintFonts::sized(int pointSize, bool bold) const
{
    QFont result = FBase;
    result.setPointSize(std::max(1, pointSize));
    result.setBold(bold);
    return result;
}

QFont PaintFonts::fittedLabel(const QString& text, int maxWidth, int maxHeight, const QPaintDevice* device)
{
    const TextCache::Entry laidOut = FTexts.get(text, FLabel, device);
    if (laidOut.width <= maxWidth && laidOut.height <= maxHeight)
        return FLabel;
    // Only texts that overflow reach this cache; the text 15 in a box 20 by 14 is keyed 15|20|14,
    // and its size never exceeds FLabelSize.
    const QString key = text + u'|' + QString::number(maxWidth) + u'|' + QString::number(maxHeight);
    auto known = FFittedSizes.constFind(key);
    if (known == FFittedSizes.cend())
        known = FFittedSizes.insert(
            key, std::min(FLabelSize, fittedPointSize(FBase, device, text, maxWidth, maxHeight)));
    return sized(*known);
}
