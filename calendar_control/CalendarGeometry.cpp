/*
 * Computes the calendar's layout as plain values. layOutCalendar divides the client area into a
 * title band, a week header and a grid of equal cells, then fits each text's point size with
 * fittedPointSize. CalendarGeometry's members map grid positions and header columns to rectangles
 * and back, using only the stored cell size and band rectangles, so painting and hit-testing
 * agree.
 */
#include "calendar_control/CalendarGeometry.h"

#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/MonthGrid.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

int nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

QRect CalendarGeometry::cellRect(int position) const
{
    // The column is the remainder by seven and the row the quotient: position 9 lands in column 2,
    // row 1.
    return QRect(daysRect.left() + (position % MonthGrid::kDaysPerWeek) * cellWidth,
        daysRect.top() + (position / MonthGrid::kDaysPerWeek) * cellHeight, cellWidth, cellHeight);
}

QRect CalendarGeometry::headerRect(int column) const
{
    return QRect(weekRect.left() + column * cellWidth, weekRect.top(), cellWidth, weekRect.height());
}

CellBands CalendarGeometry::cellBands(const QRect& cell) const
{
    const int W = cell.width();
    const int H = cell.height();
    switch (style) {
    case csRight:
        // The number band takes two thirds of the width, counted in whole thirds: W 50 gives
        // thirds of 16, a number band of 32 and a label band of 18.
        return {QRect(cell.left(), cell.top(), 2 * (W / 3), H),
            QRect(cell.left() + 2 * (W / 3), cell.top(), W - 2 * (W / 3), H)};
    case csBottom:
        // The height is counted in whole fifths: H 30 gives fifths of 6, a number band of 18 over
        // a label band of 12.
        return {QRect(cell.left(), cell.top(), W, 3 * (H / 5)),
            QRect(cell.left(), cell.top() + 3 * (H / 5), W, 2 * (H / 5))};
    case csNone:
        break;
    }
    return {cell, QRect()};
}

int CalendarGeometry::positionAt(const QPoint& at) const
{
    // Zero-sized cells would divide by zero, so they answer -1, as a point outside the days does.
    if (!daysRect.contains(at) || cellWidth <= 0 || cellHeight <= 0)
        return -1;
    const int column = (at.x() - daysRect.left()) / cellWidth;
    const int row = (at.y() - daysRect.top()) / cellHeight;
    return row * MonthGrid::kDaysPerWeek + column;
}

int CalendarGeometry::headerColumnAt(const QPoint& at) const
{
    if (!weekRect.contains(at) || cellWidth <= 0)
        return -1;
    return std::min((at.x() - weekRect.left()) / cellWidth, MonthGrid::kDaysPerWeek - 1);
}

int fittedPointSize(
    const QFont& font, const QPaintDevice* device, const QString& text, int maxWidth, int maxHeight)
{
    QFont measured = font;
    const auto measure = [&](int size) {
        measured.setPointSize(size);
        const QFontMetrics metrics(measured, device);
        return QSize(metrics.horizontalAdvance(text), metrics.height());
    };
    const auto fits = [&](int size) {
        const QSize needed = measure(size);
        return needed.width() <= maxWidth && needed.height() <= maxHeight;
    };
    // Width and height grow about in proportion to the size, so one measure
    // at a reference size puts the answer within a step or two; each new
    // size costs a font engine of its own, the reference's is shared by every
    // fit in the same face.
    constexpr int kReferenceSize = 36;
    const QSize atReference = measure(kReferenceSize);
    // The tighter of the two ratios binds. If size 36 measures 100 by 48 and the box is 80 by 24,
    // the height gives 0.5 and the width 0.8, so the first guess is 18.
    double scale = double(maxHeight) / std::max(1, atReference.height());
    if (atReference.width() > 0)
        scale = std::min(scale, double(maxWidth) / atReference.width());
    int size = static_cast<int>(std::clamp(std::floor(kReferenceSize * scale), 4.0, 72.0));
    // From there, the last size before the first that does not fit.
    if (size >= 5 && !fits(size)) {
        do
            --size;
        while (size >= 5 && !fits(size));
        return size;
    }
    while (size < 72 && fits(size + 1))
        ++size;
    return size;
}

CalendarGeometry layOutCalendar(const QSize& client, const QFont& font, const QPaintDevice* device,
    TCnCalStyle style, TDate sampleDate, int keptLunarDaySize)
{
    const auto fitted = [&](const QString& text, int maxWidth, int maxHeight) {
        return fittedPointSize(font, device, text, maxWidth, maxHeight);
    };
    CalendarGeometry g;
    g.style = style;
    // The height is shared by kWeeksShown week rows plus the title and header bands. With six
    // weeks, 360 by 240 gives cells of 51 by 30 and leaves a 3-pixel strip at the right.
    const int W = client.width() / MonthGrid::kDaysPerWeek;
    const int H = client.height() / (MonthGrid::kWeeksShown + 2);
    g.cellWidth = W;
    g.cellHeight = H;
    g.titleRect = QRect(0, 0, client.width(), H);
    g.weekRect = QRect(0, H, MonthGrid::kDaysPerWeek * W, H);
    g.daysRect = QRect(0, 2 * H, MonthGrid::kDaysPerWeek * W, MonthGrid::kWeeksShown * H);

    g.titleTextSize = fitted(
        QString::fromStdString(FormatDateTime("yyyy年mm月", sampleDate)), client.width(), nearest(0.8 * H));
    // The navigation labels get four fifths of the title size: 13 gives nearest(10.4) = 10.
    g.navTextSize = nearest(0.8 * g.titleTextSize);
    // The header draws one character a column; the narrowest fit holds them all.
    g.weekTextSize = 72;
    for (int column = 0; column < MonthGrid::kDaysPerWeek; ++column)
        g.weekTextSize = std::min(g.weekTextSize,
            fitted(QString::fromStdString(CnCalendar::WeekDayName(column)), nearest(1.2 * W), H));
    const CellBands bands = g.cellBands(QRect(0, 0, W, H));
    g.daySize = fitted(QString::fromStdString(FormatDateTime("dd", sampleDate)), bands.number.width(),
        bands.number.height());
    switch (style) {
    case csRight: // a character a line, in two lines
        g.lunarDaySize = fitted(QStringLiteral("九"), W / 3, H / 2);
        break;
    case csBottom:
        g.lunarDaySize = fitted(QStringLiteral("九九"), bands.label.width(), bands.label.height());
        break;
    case csNone:
        g.lunarDaySize = keptLunarDaySize;
        break;
    }
    return g;
}
