// Keys, mouse and focus.
#include "calendar_control/CnMonthCalendar.h"

#include "calendar_control/CalendarAccessible.h"
#include "platform/ErrorReport.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

struct KeyStep
{
    int key;
    void (TCnMonthCalendar::*step)();
};
// A key does what the navigation method of its row does.
constexpr KeyStep kKeySteps[] = {
    {Qt::Key_PageUp, &TCnMonthCalendar::PriorMonth},
    {Qt::Key_PageDown, &TCnMonthCalendar::NextMonth},
    {Qt::Key_End, &TCnMonthCalendar::LastDayOfMonth},
    {Qt::Key_Home, &TCnMonthCalendar::FirstDayOfMonth},
    {Qt::Key_Left, &TCnMonthCalendar::PriorDay},
    {Qt::Key_Up, &TCnMonthCalendar::PriorWeek},
    {Qt::Key_Right, &TCnMonthCalendar::NextDay},
    {Qt::Key_Down, &TCnMonthCalendar::NextWeek},
};

} // namespace

void TCnMonthCalendar::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow
        = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        // Arrows stay here even then, so that they never move the focus.
        arrow ? event->accept() : QWidget::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ReportFailures([this] { Click(); });
        return;
    }
    for (const KeyStep& entry : kKeySteps)
        if (entry.key == key) {
            // A failure of OnChange is reported here; the day has changed.
            ReportFailures([&] { (this->*entry.step)(); });
            return;
        }
    QWidget::keyPressEvent(event);
}

void TCnMonthCalendar::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        SelectCellAt(at.x(), at.y());
    }
}

void TCnMonthCalendar::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        SelectCellAt(at.x(), at.y());
    }
}

void TCnMonthCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    ReportFailures([this] { setDate(FViewDate); });
    if (rect().contains(event->position().toPoint()))
        ReportFailures([this] { Click(); });
}

std::optional<TDate> TCnMonthCalendar::DateAt(const QPoint& At) const
{
    return FGrid.dateAt(FGeometry.positionAt(At));
}

void TCnMonthCalendar::SelectCellAt(int X, int Y)
{
    // The date painted there: October 1582 leaves cells empty, and those
    // select nothing.
    const std::optional<TDate> day = DateAt(QPoint(X, Y));
    if (!day || *day == FViewDate)
        return;
    const int oldPosition = FGrid.selectedPosition();
    setHighlight(*day);
    CalendarAnnounce::highlight(*this, oldPosition);
    // The whole new cell: a drag back onto the selected day must restore its
    // edges too, as the release on that day repaints nothing.
    update(highlightRegion());
}

QRegion TCnMonthCalendar::highlightRegion() const
{
    return QRegion(FOldRect) + CellRectOf(FViewDate);
}

void TCnMonthCalendar::focusInEvent(QFocusEvent* /*event*/)
{
    update(highlightRegion());
    // Qt tells of the control's focus after this handler: the day's comes
    // from the event loop, so that a screen reader names the calendar, then
    // the day, and stays on the day.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus())
                CalendarAnnounce::cell(this, FGrid.selectedPosition(), QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void TCnMonthCalendar::focusOutEvent(QFocusEvent* /*event*/)
{
    update(highlightRegion());
}
