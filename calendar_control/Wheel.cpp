// The mouse wheel steps the month, as Page Up and Page Down do.
#include "calendar_control/CnMonthCalendar.h"

#include "platform/ErrorReport.h"

#include <QWheelEvent>
#include <cstdlib>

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
    while (std::abs(FWheelDelta) >= kNotch) {
        // Turned up, away from the hand: the previous month.
        const bool up = FWheelDelta > 0;
        FWheelDelta -= up ? kNotch : -kNotch;
        ReportFailures([&] { up ? PriorMonth() : NextMonth(); });
    }
}
