// Midnight: today's outline moves to the new day without any input.
#include "calendar_control/CnMonthCalendar.h"

#include "calendar_control/CalendarAccessible.h"
#include "platform/ErrorReport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDayMs = 24 * 60 * 60 * 1000.0;
// The timer counts on while the wall clock may jump (set by hand or by the
// network, daylight saving, a suspended machine): it is never armed for
// longer than this, and each firing reads the wall clock afresh.
constexpr int kLongestWaitMs = 60 * 1000;
// Aimed just past midnight, so that the firing finds the new day.
constexpr int kPastMidnightMs = 20;

int msToMidnight(TDate now)
{
    // The fraction is the time of day whatever the value's sign.
    const double timeOfDay = std::abs(now - std::trunc(now));
    return static_cast<int>(std::ceil((1.0 - timeOfDay) * kDayMs));
}

} // namespace

void TCnMonthCalendar::watchMidnight()
{
    FMidnightTimer.setSingleShot(true);
    FMidnightTimer.setTimerType(Qt::PreciseTimer);
    connect(&FMidnightTimer, &QTimer::timeout, this, [this] { ReportFailures([this] { followToday(); }); });
    armMidnightTimer();
}

void TCnMonthCalendar::armMidnightTimer()
{
    FMidnightTimer.start(std::min(kLongestWaitMs, msToMidnight(Now()) + kPastMidnightMs));
}

void TCnMonthCalendar::followToday()
{
    // Armed first: a failing OnChange below must not end the watch.
    armMidnightTimer();
    const TDate today = WholeDay(Today());
    const TDate oldToday = FGrid.today();
    if (today == oldToday)
        return;
    const int oldPosition = FGrid.todayPosition();
    setToday(today);
    update(CellRectOf(oldToday));
    update(CellRectOf(today));
    // Today's cell is named so.
    CalendarAnnounce::cell(this, oldPosition, QAccessible::NameChanged);
    CalendarAnnounce::cell(this, FGrid.todayPosition(), QAccessible::NameChanged);
    if (WholeDay(FDate) == oldToday)
        setDate(Now());
}
