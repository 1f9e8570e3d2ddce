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

int TCnMonthCalendar::CalcFontSize(const QString& S, int MaxWidth, int MaxHeight)
{
    for (int size = 5; size <= 72; ++size) {
        FCanvasFont.setPointSize(size);
        const QFontMetrics metrics(FCanvasFont, this);
        if (metrics.horizontalAdvance(S) > MaxWidth || metrics.height() > MaxHeight)
            return size - 1;
    }
    return 72;
}

void TCnMonthCalendar::CalcLayout()
{
    FCanvasFont = font();
    const int clientWidth = width();
    const int W = clientWidth / 7;
    const int H = height() / 8;
    FCellWidth = W;
    FCellHeight = H;
    FTitleRect = QRect(0, 0, clientWidth, H);

    FTitleTextSize = CalcFontSize(
        QString::fromStdString(FormatDateTime("yyyy年mm月", FDate)), clientWidth, nearest(0.8 * H));
    LBTextSize = nearest(0.8 * FTitleTextSize);
    FWeekTextSize = CalcFontSize(shortDayName(FDate), nearest(1.2 * W), H);
    const QString dayText = QString::fromStdString(FormatDateTime("dd", FDate));
    switch (FCalStyle) {
    case csNone:
        FDaySize = CalcFontSize(dayText, W, H);
        break;
    case csRight:
        FDaySize = CalcFontSize(dayText, 2 * (W / 3), H);
        FLunarDaySize = CalcFontSize(QStringLiteral("九"), W / 3, H / 2);
        break;
    case csBottom:
        FDaySize = CalcFontSize(dayText, W, 3 * (H / 5));
        FLunarDaySize = CalcFontSize(QStringLiteral("九九"), W, 2 * (H / 5));
        break;
    }
    FWeekRect = QRect(0, H, 7 * W, H);
    FDaysRect = QRect(0, 2 * H, 7 * W, 6 * H);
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
    return QRect(FDaysRect.left() + (position % 7) * FCellWidth,
        FDaysRect.top() + (position / 7) * FCellHeight, FCellWidth, FCellHeight);
}

QRect TCnMonthCalendar::GetDateRect(TDate ADate) const
{
    const int64_t days = std::abs(int64_t(WholeDay(ADate)) - WholeDay(FFirstDate));
    return QRect(FDaysRect.left() + int(days % 7) * FCellWidth, FDaysRect.top() + int(days / 7) * FCellHeight,
        FCellWidth, FCellHeight);
}

QRect TCnMonthCalendar::CellRectOf(TDate ADate) const
{
    const TDate day = WholeDay(ADate);
    for (int position = 0; position < 42; ++position)
        if (FCells[position] == day)
            return cellRect(position);
    return {};
}
