// How the calendar's client area is divided and the point sizes of its
// texts: a value made by one pure function of the client's size, the font and
// the label style, so that painting, hit-testing and accessibility read one
// layout, and the layout can be checked without a widget.
#pragma once

#include "calendar_control/CnCalStyle.h"
#include "platform/TDate.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QPaintDevice;
class QString;

// A day cell split by the label style into the band of its number and that
// of its label (empty for csNone), for sizing and drawing alike.
struct CellBands
{
    QRect number;
    QRect label;
};

struct CalendarGeometry
{
    // Below the title band and the week days' header, a row a week; a strip
    // narrower than a cell stays at the right.
    QRect titleRect;
    QRect weekRect;
    QRect daysRect;
    int cellWidth = 0;
    int cellHeight = 0;
    TCnCalStyle style = csBottom;
    // Point sizes: the title, the week days' names, the day numbers, the
    // labels and the navigation labels.
    int titleTextSize = 0;
    int weekTextSize = 0;
    int daySize = 0;
    int lunarDaySize = 0;
    int navTextSize = 0;

    // Grid position 0..41, row by row; positions past the grid continue
    // below it.
    QRect cellRect(int position) const;
    // The header of a column, 0 (Sunday) to 6.
    QRect headerRect(int column) const;
    CellBands cellBands(const QRect& cell) const;
    // The grid position at a point of the client area; -1 outside the days.
    int positionAt(const QPoint& at) const;
    // The column whose header holds a point; -1 outside the header.
    int headerColumnAt(const QPoint& at) const;

    bool operator==(const CalendarGeometry&) const = default;
};

// The layout's rounding: the nearest integer, halves to the even neighbour.
int nearest(double value);

// The largest point size from 5 to 72 at which the text, in the font as
// measured on the device, fits the box; 4 when it fits at none.
int fittedPointSize(
    const QFont& font, const QPaintDevice* device, const QString& text, int maxWidth, int maxHeight);

// The layout of a client area. The title and the day numbers are sized by
// the texts of sampleDate's month and day, the week days' header by the
// one-character names it draws. csNone draws no label and keeps the label
// size it is given.
CalendarGeometry layOutCalendar(const QSize& client, const QFont& font, const QPaintDevice* device,
    TCnCalStyle style, TDate sampleDate, int keptLunarDaySize);
