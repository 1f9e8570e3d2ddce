// The fonts a calendar paints with, made from its own font at the
// geometry's sizes, with the texts laid out in them and the sizes at which
// labels too wide for their cell fit it: caches of painting, which leave the
// control's state as it was.
#pragma once

#include "calendar_control/TextCache.h"

#include <QFont>
#include <QHash>
#include <QString>

struct CalendarGeometry;
class QPaintDevice;

class PaintFonts
{
public:
    // Makes the fonts anew and forgets every text laid out before.
    void prepare(const QFont& base, const CalendarGeometry& geometry);

    const QFont& title() const { return FTitle; }
    const QFont& week() const { return FWeek; }
    const QFont& day() const { return FDay; }
    const QFont& label() const { return FLabel; }

    TextCache::Entry text(const QString& text, const QFont& font, const QPaintDevice* device)
    {
        return FTexts.get(text, font, device);
    }
    // The label font, or a smaller one at which the text fits the box.
    QFont fittedLabel(const QString& text, int maxWidth, int maxHeight, const QPaintDevice* device);

private:
    QFont sized(int pointSize, bool bold = false) const;

    QFont FBase;
    int FLabelSize = 0;
    QFont FTitle, FWeek, FDay, FLabel;
    TextCache FTexts;
    // By text and box.
    QHash<QString, int> FFittedSizes;
};
