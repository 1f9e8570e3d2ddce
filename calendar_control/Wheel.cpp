// The mouse wheel steps the month, as Page Up and Page Down do.
#include "calendar_control/CnMonthCalendar.h"

#include "platform/ErrorReport.h"

#include <QWheelEvent>

namespace {

// One notch of a wheel; a touchpad sends fractions of it.
constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;

} // namespace

void TCnMonthCalendar::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    event->accept();
    // A new gesture, or a turn the other way, starts from nothing: a remnant
    // of the last one neither adds a step nor holds one back.
    if (event->phase() == Qt::ScrollBegin || (FWheelDelta > 0) != (delta > 0))
        FWheelDelta = 0;
    FWheelDelta += delta;
    const int notches = FWheelDelta / kNotch;
    FWheelDelta -= notches * kNotch;
    // Turned up, away from the hand: months back. All the notches of one
    // event make one step, so a fast wheel changes the day, and loads its
    // poem, once. Near the ends of the years 1..9999 the step goes as far as
    // it can.
    for (int months = -notches; months != 0; months += months > 0 ? -1 : 1) {
        const TDate target = IncMonth(FDate, months);
        if (target != FDate) {
            ReportFailures([&] { setDate(target); });
            return;
        }
    }
}
