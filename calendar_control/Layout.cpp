// The layout on resizes and style changes, and where the navigation labels
// stand.
#include "calendar_control/CnMonthCalendar.h"

#include "calendar_control/NavLabel.h"

#include <QResizeEvent>
#include <cstdlib>

void TCnMonthCalendar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CalcLayout();
}

int TCnMonthCalendar::CalcFontSize(const QString& S, int MaxWidth, int MaxHeight) const
{
    return fittedPointSize(font(), this, S, MaxWidth, MaxHeight);
}

void TCnMonthCalendar::CalcLayout()
{
    // Only the label-less style keeps the label size it is given.
    const LayoutInputs inputs {size(), font(), FCalStyle, WholeDay(FDate),
        FCalStyle == csNone ? FGeometry.lunarDaySize : 0, logicalDpiY()};
    // Equal inputs keep the geometry as it is; the fonts and the navigation labels below are
    // refreshed on every call, whether or not the layout is redone.
    if (inputs != FLaidOutFor) {
        FGeometry = layOutCalendar(size(), font(), this, FCalStyle, FDate, FGeometry.lunarDaySize);
        FLaidOutFor = inputs;
    }
    FFonts.prepare(font(), FGeometry);
    // The look comes before the placing: adjustSize there gives each label the height that
    // placeNavLabels centres it by.
    applyNavLabelLook();
    placeNavLabels();
}

void TCnMonthCalendar::applyNavLabelLook()
{
    const QColor text = qColor(FCalColors.TitleTextColor());
    const int size = FGeometry.navTextSize;
    for (QLabel* label : {lblPrevMonth, lblNextMonth, lblPrevYear, lblNextYear}) {
        // A size of zero leaves the labels' fonts alone, and adjustSize runs only when the size
        // actually changes.
        if (size > 0 && label->font().pointSize() != size) {
            QFont labelFont = label->font();
            labelFont.setPointSize(size);
            label->setFont(labelFont);
            label->adjustSize();
        }
        static_cast<TCnNavLabel*>(label)->setTextColor(text);
    }
}

void TCnMonthCalendar::placeNavLabels()
{
    // Each label is centred in the title band's height: with H 30 and a label 14 high its top is
    // at 8; the right-hand pair stands a further 1.2 navigation text sizes in, 12 pixels at size
    // 10.
    const int H = FGeometry.cellHeight;
    const int rightInset = nearest(1.2 * FGeometry.navTextSize);
    lblPrevMonth->move(40, nearest((H - lblPrevMonth->height()) / 2.0));
    lblNextMonth->move(width() - 30 - rightInset, lblPrevMonth->y());
    lblPrevYear->move(10, nearest((H - lblPrevYear->height()) / 2.0));
    lblNextYear->move(width() - 10 - rightInset, lblPrevYear->y());
}

QRect TCnMonthCalendar::GetDateRect(TDate ADate) const
{
    // The position is the count of whole days between ADate and the grid's first date, in either
    // direction: a date 9 days after the first date is position 9.
    return FGeometry.cellRect(static_cast<int>(std::abs(int64_t(WholeDay(ADate)) - WholeDay(FirstDate()))));
}

QRect TCnMonthCalendar::CellRectOf(TDate ADate) const
{
    const int position = FGrid.positionOf(ADate);
    return position >= 0 ? FGeometry.cellRect(position) : QRect();
}
