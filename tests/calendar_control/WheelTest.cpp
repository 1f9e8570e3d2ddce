// The mouse wheel over the calendar steps the month.
#include "CalendarFixture.h"

#include <QApplication>
#include <QWheelEvent>
#include <vector>

namespace {

// Fixture that sends synthetic wheel events to the calendar at the centre of the day grid.
// sendEvent delivers each one at once, so the date can be checked right after the loop.
class Wheel : public CalendarTest
{
protected:
    // Turns the wheel over the grid by these deltas, one event each.
    void turn(const std::vector<QPoint>& deltas)
    {
        const QPointF at = QPointF(calendar->Geometry().daysRect.center());
        for (const QPoint& delta : deltas) {
            // Only the angle delta carries the turn: the pixel delta is empty, no button or
            // modifier is held, there is no scroll phase, and the direction is not inverted.
            QWheelEvent event(at, calendar->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QApplication::sendEvent(calendar.get(), &event);
        }
    }
};

// Builds a purely vertical angle delta in eighths of a degree, where 120 is one standard notch. A
// positive value turns the wheel up, which steps back a month.
QPoint up(int delta)
{
    return QPoint(0, delta);
}

struct WheelCase
{
    std::vector<QPoint> deltas;
    TDate expected;
    int changes;
    const char* why;
    // Cases at the top of the years give their own start; the others leave this 0 and start from
    // the default.
    TDate start = 0; // 0: 31 March 2019, 9:00
};

TEST_F(Wheel, EachWholeNotchStepsOneMonthKeepingTheDay)
{
    const TDate start = DateOf(2019, 3, 31, 9);
    const WheelCase cases[] = {
        {{up(120)}, DateOf(2019, 2, 28, 9), 1, "one notch up: the previous month, clamped to its end"},
        {{up(-120)}, DateOf(2019, 4, 30, 9), 1, "one notch down: the next month"},
        {{up(240)}, DateOf(2019, 1, 31, 9), 1, "two notches in one event: one step of two months"},
        {{up(360)}, DateOf(2018, 12, 31, 9), 1, "a fast wheel's three notches: one change, so one load"},
        {{up(-360)}, DateOf(9999, 12, 15), 1, "at the end of the years: as far as it goes",
            DateOf(9999, 11, 15)},
        {{up(40), up(40), up(40)}, DateOf(2019, 2, 28, 9), 1, "a touchpad's small deltas add up to a notch"},
        {{up(40), up(70)}, start, 0, "less than a notch does nothing yet"},
        {{up(-60), up(-60), up(-60), up(-60)}, DateOf(2019, 5, 30, 9), 2, "two notches in quarters"},
        {{up(100), up(-120)}, DateOf(2019, 4, 30, 9), 1,
            "turned back: the remnant of the other way is dropped"},
        {{QPoint(120, 0)}, start, 0, "a sideways turn is not the calendar's"},
    };
    for (const WheelCase& c : cases) {
        // Each case shows its own start and counts its own changes, so totals from one case never
        // carry into the next.
        show(c.start != 0 ? c.start : start);
        int changes = 0;
        calendar->setOnChange([&](QObject*) { ++changes; });
        turn(c.deltas);
        // The whole date is compared, time of day included, so a step must keep the 9:00 time as
        // well as the day.
        EXPECT_EQ(calendar->Date(), c.expected) << c.why;
        EXPECT_EQ(changes, c.changes) << c.why;
    }
}

} // namespace
