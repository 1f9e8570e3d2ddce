// A day in full: the tooltip of each day's cell, and the control's
// accessible description of the selected day.
#include "calendar_control/CnMonthCalendar.h"

#include "chinese_calendar/DayDetails.h"

#include <QHelpEvent>
#include <QStringList>
#include <QToolTip>

QString TCnMonthCalendar::DayDetailsText(TDate ADate)
{
    QStringList lines;
    for (const std::string& line : CnCalendar::DayDetailLines(ADate))
        lines.append(QString::fromStdString(line));
    return lines.join(u'\n');
}

void TCnMonthCalendar::describeSelectedDay()
{
    // Qt tells assistive tools of the change, which read the new day out.
    setAccessibleDescription(DayDetailsText(FDate));
}

bool TCnMonthCalendar::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<TDate> day = DateAt(help->pos());
    const QString text = day ? DayDetailsText(*day) : QString();
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Shown while the pointer stays within the cell.
    QToolTip::showText(help->globalPos(), text, this, CellRectOf(*day));
    return true;
}
