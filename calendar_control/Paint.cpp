// Painting: the title band, the week-day header and the 42 day cells.
#include "calendar_control/CnMonthCalendar.h"

#include "chinese_calendar/DayLabel.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace {

// Bits for DrawAlignedText: centring wins over the right or bottom edge, and with neither flag of
// a pair the text keeps the box's left or top edge.
enum AlignFlag { CentreHorizontally = 1, AtRight = 2, CentreVertically = 4, AtBottom = 8 };

} // namespace

QColor TCnMonthCalendar::qColor(TColor Value) const
{
    return ToQColor(Value, palette());
}

QString TCnMonthCalendar::TitleText() const
{
    // With FShowGanZhi the title joins the GanZhi name of the year, the ShengXiao name of the year
    // modulo 12 in brackets, and the GanZhi name of the month; otherwise it is the year and the
    // month number, each followed by its character.
    if (FShowGanZhi) {
        const CnCalendar::TCnGanZhiDate g = CnCalendar::GetGanZhi(FDate);
        return QString::fromStdString(CnCalendar::GanZhiName(g.Year)) + u'('
            + QString::fromStdString(CnCalendar::ShengXiaoName(g.Year % 12)) + QStringLiteral(")年")
            + QString::fromStdString(CnCalendar::GanZhiName(g.Month)) + u'月';
    }
    return QString::fromStdString(FormatDateTime("yyyy", FDate)) + u'年'
        + QString::fromStdString(FormatDateTime("m", FDate)) + u'月';
}

void TCnMonthCalendar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The sizes stay until the next layout; the face follows at once.
    if (event->type() == QEvent::FontChange)
        FFonts.prepare(font(), FGeometry);
}

void TCnMonthCalendar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion& area = event->region();
    // Each rectangle of the repainted region is cleared to the background first, so a cell without
    // a date stays plain.
    for (const QRect& r : area)
        painter.fillRect(r, qColor(FColor));
    if (area.intersects(FGeometry.titleRect))
        paintTitle(painter);
    if (area.intersects(FGeometry.weekRect))
        paintWeekHeader(painter);
    // Cells outside the repainted area would be clipped away: skip their labels.
    for (int position = 0; position < MonthGrid::kCellCount; ++position)
        if (FGrid.dateAt(position) && area.intersects(FGeometry.cellRect(position)))
            paintDayCell(painter, position);
}

// Width and height come from the text cache rather than from measuring again: with R 40 wide and a
// text 15 wide, centring adds 12 to x, the halving rounding down.
void TCnMonthCalendar::DrawAlignedText(
    QPainter& painter, const QString& S, const QRect& R, int Flags, const QFont& Font)
{
    const TextCache::Entry text = FFonts.text(S, Font, this);
    int x = R.left();
    int y = R.top();
    if (Flags & CentreHorizontally)
        x += (R.width() - text.width) / 2;
    else if (Flags & AtRight)
        x += R.width() - text.width;
    if (Flags & CentreVertically)
        y += (R.height() - text.height) / 2;
    else if (Flags & AtBottom)
        y += R.height() - text.height;
    // The painter takes the font as well, since drawStaticText draws in the painter's current
    // font.
    painter.setFont(Font);
    painter.drawStaticText(x, y, text.text);
}

void TCnMonthCalendar::paintTitle(QPainter& painter)
{
    painter.fillRect(FGeometry.titleRect, qColor(FCalColors.TitleBackColor()));
    painter.setPen(qColor(FCalColors.TitleTextColor()));
    DrawAlignedText(
        painter, TitleText(), FGeometry.titleRect, CentreHorizontally | CentreVertically, FFonts.title());
}

void TCnMonthCalendar::paintWeekHeader(QPainter& painter)
{
    painter.setPen(qColor(FCalColors.WeekTextColor()));
    // The grid starts on a Sunday, so the columns' names are fixed.
    for (int column = 0; column < MonthGrid::kDaysPerWeek; ++column)
        DrawAlignedText(painter, QString::fromStdString(CnCalendar::WeekDayName(column)),
            FGeometry.headerRect(column), CentreHorizontally | CentreVertically, FFonts.week());
    const QRect& week = FGeometry.weekRect;
    // A one-pixel rule in the title background colour, one pixel above the header's bottom and 2
    // pixels in from each side.
    const int y = week.bottom() - 1;
    painter.setPen(QPen(qColor(FCalColors.TitleBackColor()), 1));
    painter.drawLine(2, y, week.right() - 2, y);
}

void TCnMonthCalendar::paintDayCell(QPainter& painter, int position)
{
    const TDate day = *FGrid.dateAt(position);
    const QRect cell = FGeometry.cellRect(position);
    const int column = position % MonthGrid::kDaysPerWeek;
    int32_t year, month, dayOfMonth;
    DecodeDate(day, year, month, dayOfMonth);

    // Colour order: a day of another month takes the trailing colour even on a Sunday or Saturday,
    // and the selected cell's text colour overrides all of these.
    TColor text = FCalColors.TextColor();
    if (month != FGrid.month())
        text = FCalColors.TrailingTextColor();
    else if (column == 0)
        text = FCalColors.SundayColor();
    else if (column == MonthGrid::kDaysPerWeek - 1)
        text = FCalColors.SaturdayColor();

    if (position == FGrid.selectedPosition()) {
        painter.fillRect(cell, qColor(FCalColors.DaySelectColor()));
        text = FCalColors.DaySelectTextColor();
        // The selected cell as last painted, which highlightRegion repaints so that the old
        // highlight is cleared once the selection moves.
        FOldRect = cell;
        // The dotted focus outline sits 2 pixels inside the cell, in the selected text colour.
        if (hasFocus()) {
            QPen dots(qColor(text), 1, Qt::DotLine);
            painter.setPen(dots);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(2, 2, -3, -3));
        }
    } else {
        painter.fillRect(cell, qColor(FColor));
    }
    // Today as the control holds it, as the cells' names do: the wall clock
    // may have passed midnight before the watch fires.
    if (position == FGrid.todayPosition()) {
        // Drawn after the fill, so the outline shows on the selected cell too; shrunk by one pixel
        // on the right and bottom so it stays within the cell.
        painter.setPen(QPen(qColor(clRed), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }

    painter.setPen(qColor(text));
    // The number's band and the label's band come from the geometry; csNone draws only the number.
    const CellBands bands = FGeometry.cellBands(cell);
    const QString number = QString::number(dayOfMonth);
    switch (FCalStyle) {
    case csNone:
        DrawAlignedText(painter, number, bands.number, CentreHorizontally | CentreVertically, FFonts.day());
        break;
    case csRight:
        DrawAlignedText(painter, number, bands.number, AtRight | CentreVertically, FFonts.day());
        DrawLunarLabel(painter, bands.label, day, cell);
        break;
    case csBottom:
        DrawAlignedText(painter, number, bands.number, CentreHorizontally | AtBottom, FFonts.day());
        DrawLunarLabel(painter, bands.label, day, cell);
        break;
    }
}

void TCnMonthCalendar::DrawLunarLabel(QPainter& painter, const QRect& R, TDate ADate, const QRect& Cell)
{
    const QString text = QString::fromStdString(CnCalendar::DayLabel(ADate, FShowGanZhi));
    if (text.isEmpty())
        return;
    // A label too wide for its cell is drawn smaller, never into a neighbour.
    if (FCalStyle == csRight) {
        // Two characters a line: the first pair just above the cell's middle,
        // the rest just below. Characters, not code units, are counted.
        const std::u32string characters = text.toStdU32String();
        // A three-character label gives a pair above the middle and one character below; each line
        // takes at most two characters.
        const QString upper = QString::fromStdU32String(characters.substr(0, 2));
        const QString lower
            = characters.size() > 2 ? QString::fromStdU32String(characters.substr(2, 2)) : QString();
        const int x = R.left() + 2;
        // A column is kept free at the cell's right, so that labels of
        // neighbouring cells never touch.
        const int room = Cell.right() - x;
        // The longer line, by QString size, chooses the font, so both lines share one size.
        const QString widest = lower.size() > upper.size() ? lower : upper;
        const int halfHeight = FGeometry.cellHeight / 2;
        // The fitted font is held to the room left of the cell's right edge and to half the cell's
        // height.
        const QFont font = FFonts.fittedLabel(widest, room, halfHeight, this);
        const int middle = R.top() + halfHeight;
        const TextCache::Entry first = FFonts.text(upper, font, this);
        painter.setFont(font);
        // The upper line ends at the cell's middle and the lower one starts there.
        painter.drawStaticText(x, middle - first.height, first.text);
        if (!lower.isEmpty())
            painter.drawStaticText(x, middle, FFonts.text(lower, font, this).text);
        return;
    }
    // In the csBottom style the whole label is centred across its band from the band's top, shrunk
    // when needed to the band's width and height.
    DrawAlignedText(
        painter, text, R, CentreHorizontally, FFonts.fittedLabel(text, R.width(), R.height(), this));
}
