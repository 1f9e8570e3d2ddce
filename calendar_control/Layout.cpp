// How the client area is divided, the fitted font sizes and where the
// navigation labels stand.
#include "calendar_control/CnMonthCalendar.h"

#include "calendar_control/NavLabel.h"

#include <QDate>
#include <QFontMetrics>
#include <QLocale>
#include <QResizeEvent>
#include <cmath>

namespace {

// The nearest integer, halves to the even neighbour.
int nearest(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// The locale's abbreviated name of a date value's week day.
QString shortDayName(TDate value)
{
    const QDate date = QDate(1899, 12, 30).addDays(WholeDay(value));
    return QLocale().dayName(date.dayOfWeek(), QLocale::ShortFormat);
}

} // namespace

void TCnMonthCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CalcLayout();
}

int TCnMonthCalendar::CalcFontSize(const QString& S, int MaxWidth, int MaxHeight) const
{
    QFont measured = font();
    for (int size = 5; size <= 72; ++size) {
        measured.setPointSize(size);
        const QFontMetrics metrics(measured, this);
        if (metrics.horizontalAdvance(S) > MaxWidth || metrics.height() > MaxHeight)
            return size - 1;
    }
    return 72;
}

void TCnMonthCalendar::CalcLayout()
{
    const int clientWidth = width();
    // Below the title band and the week-day header, a row a week.
    const int W = clientWidth / kDaysPerWeek;
    const int H = height() / (kWeeksShown + 2);
    FCellWidth = W;
    FCellHeight = H;
    FTitleRect = QRect(0, 0, clientWidth, H);

    FTitleTextSize = CalcFontSize(
        QString::fromStdString(FormatDateTime("yyyy年mm月", FDate)), clientWidth, nearest(0.8 * H));
    LBTextSize = nearest(0.8 * FTitleTextSize);
    FWeekTextSize = CalcFontSize(shortDayName(FDate), nearest(1.2 * W), H);
    const CellBands bands = cellBands(QRect(0, 0, W, H));
    FDaySize = CalcFontSize(
        QString::fromStdString(FormatDateTime("dd", FDate)), bands.number.width(), bands.number.height());
    // csNone keeps the label size it had: it draws no label.
    if (FCalStyle == csRight) // a character a line, in two lines
        FLunarDaySize = CalcFontSize(QStringLiteral("九"), W / 3, H / 2);
    else if (FCalStyle == csBottom)
        FLunarDaySize = CalcFontSize(QStringLiteral("九九"), bands.label.width(), bands.label.height());
    FWeekRect = QRect(0, H, kDaysPerWeek * W, H);
    FDaysRect = QRect(0, 2 * H, kDaysPerWeek * W, kWeeksShown * H);
    FFittedSizes.clear();
    prepareFonts();

    applyNavLabelLook();
    placeNavLabels();
}

void TCnMonthCalendar::applyNavLabelLook()
{
    const QColor text = qColor(FCalColors.TitleTextColor());
    for (QLabel* label : {lblPrevMonth, lblNextMonth, lblPrevYear, lblNextYear}) {
        auto* navLabel = static_cast<TCnNavLabel*>(label);
        if (LBTextSize > 0 && label->font().pointSize() != LBTextSize) {
            QFont labelFont = label->font();
            labelFont.setPointSize(LBTextSize);
            label->setFont(labelFont);
            label->adjustSize();
        }
        navLabel->setTextColor(text);
    }
}

void TCnMonthCalendar::placeNavLabels()
{
    const int H = FCellHeight;
    const int rightInset = nearest(1.2 * LBTextSize);
    lblPrevMonth->move(40, nearest((H - lblPrevMonth->height()) / 2.0));
    lblNextMonth->move(width() - 30 - rightInset, lblPrevMonth->y());
    lblPrevYear->move(10, nearest((H - lblPrevYear->height()) / 2.0));
    lblNextYear->move(width() - 10 - rightInset, lblPrevYear->y());
}

QRect TCnMonthCalendar::cellRect(int position) const
{
    return QRect(FDaysRect.left() + (position % kDaysPerWeek) * FCellWidth,
        FDaysRect.top() + (position / kDaysPerWeek) * FCellHeight, FCellWidth, FCellHeight);
}

TCnMonthCalendar::CellBands TCnMonthCalendar::cellBands(const QRect& cell) const
{
    const int W = cell.width();
    const int H = cell.height();
    switch (FCalStyle) {
    case csRight:
        return {QRect(cell.left(), cell.top(), 2 * (W / 3), H),
            QRect(cell.left() + 2 * (W / 3), cell.top(), W - 2 * (W / 3), H)};
    case csBottom:
        return {QRect(cell.left(), cell.top(), W, 3 * (H / 5)),
            QRect(cell.left(), cell.top() + 3 * (H / 5), W, 2 * (H / 5))};
    case csNone:
        break;
    }
    return {cell, QRect()};
}

QRect TCnMonthCalendar::GetDateRect(TDate ADate) const
{
    return cellRect(static_cast<int>(std::abs(int64_t(WholeDay(ADate)) - WholeDay(FFirstDate))));
}

QRect TCnMonthCalendar::CellRectOf(TDate ADate) const
{
    const int position = positionOf(ADate);
    return position >= 0 ? cellRect(position) : QRect();
}

int TCnMonthCalendar::positionOf(TDate ADate) const
{
    const TDate day = WholeDay(ADate);
    for (int position = 0; position < kCellCount; ++position)
        if (FCells[position] == day)
            return position;
    return -1;
}
