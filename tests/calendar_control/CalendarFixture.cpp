/*
 * Shared setup for the calendar tests. RecordingCalendar adds up every region it is asked to paint
 * and counts its paint events. CalendarTest fixes the clock and lets show() create, size, display
 * and activate a fresh calendar. settle() then clears that record, so a test's checks see only the
 * repaints its own step caused. The free helpers build dates with a time of day and measure
 * captured images, always within a rectangle clipped to the image. An area that misses the image
 * counts nothing.
 */
#include "CalendarFixture.h"

#include "app/CalendarLook.h"

#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>

// Records before delegating, so painted is the union of every region requested since the last
// settle() and paints counts the events.
void RecordingCalendar::paintEvent(QPaintEvent* event)
{
    painted += event->region();
    ++paints;
    TCnMonthCalendar::paintEvent(event);
}

// On an impossible date the test is marked failed but still gets day 0 plus the hours.
TDate DateOf(int year, int month, int day, double hours)
{
    TDate value = 0;
    if (!TryEncodeDate(year, month, day, value))
        ADD_FAILURE() << "no such date " << year << '-' << month << '-' << day;
    // The hours lengthen the value away from zero, so the fraction is the time of day on both
    // sides of the epoch: day -1 at 06:00 is -1 - 0.25 = -1.25, day 0 at 06:00 is 0.25.
    return value >= 0 ? value + hours / 24 : value - hours / 24;
}

CalendarTest::CalendarTest()
    : clock(std::make_unique<FixedClock>(DateOf(2026, 12, 17, 12)))
{
}

CalendarTest::~CalendarTest()
{
    // The widget goes first, while the fixed clock still exists.
    calendar.reset();
}

RecordingCalendar& CalendarTest::show(TDate date)
{
    // Each call replaces the previous widget, so a loop over cases starts every case from a fresh
    // calendar.
    calendar = std::make_unique<RecordingCalendar>();
    ApplyWindowCalendarLook(*calendar);
    // Through another day, so that the date is kept as given, time included.
    calendar->setDate(
        WholeDay(date) == WholeDay(DateOf(2000, 1, 1)) ? DateOf(2000, 1, 2) : DateOf(2000, 1, 1));
    // Because the previous call left a different day, this call is a real change of day and stores
    // the value exactly, fraction included. A same-day assignment would keep the old time.
    calendar->setDate(date);
    // Matches the geometry tests: seven 39-pixel columns plus a 6-pixel strip, and eight 39-pixel
    // rows.
    calendar->resize(279, 312);
    calendar->show();
    calendar->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(calendar.get()));
    settle();
    return *calendar;
}

void CalendarTest::settle()
{
    // Waits up to 2000 ms for a paint. It returns at once when one has already been counted, then
    // drains pending events before the record is cleared.
    EXPECT_TRUE(QTest::qWaitFor([&] { return calendar->paints > 0; }, 2000)) << "never painted";
    QCoreApplication::processEvents();
    calendar->painted = QRegion();
    calendar->paints = 0;
}

bool CalendarTest::waitForPaint()
{
    // The counter is not reset here, so callers must settle() first or an earlier paint makes this
    // true immediately.
    return QTest::qWaitFor([&] { return calendar->paints > 0; }, 2000);
}

QImage CalendarTest::picture()
{
    // grab() renders the widget anew, children included, so this shows the current state rather
    // than the pixels left on screen.
    return calendar->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage CalendarTest::onScreen()
{
    // Takes the window's pixels from the screen, so a repaint that covered only part of an area
    // shows up here.
    return calendar->screen()->grabWindow(calendar->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QColor CalendarTest::colour(TColor value) const
{
    return ToQColor(value, calendar->palette());
}

int countPixels(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

int countInk(const QImage& image, const QRect& area, const QColor& colour, const QColor& background)
{
    const int ink[] = {colour.red(), colour.green(), colour.blue()};
    const int back[] = {background.red(), background.green(), background.blue()};
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int seen[] = {pixel.red(), pixel.green(), pixel.blue()};
            // Starting values outside the accepted range. When every channel of ink is within 30
            // of the background, both keep these values, and the test below passes for every pixel
            // near the background.
            double low = 2, high = -1;
            bool blend = true;
            for (int c = 0; c < 3 && blend; ++c) {
                // A channel where ink and background nearly agree gives no stable share, because
                // the divisor is small. That channel only has to stay within 30 of the background.
                if (std::abs(ink[c] - back[c]) < 30) {
                    blend = std::abs(seen[c] - back[c]) <= 30;
                    continue;
                }
                // share is how far the pixel lies from background to ink. For green (0,200,0) over
                // (66,66,66), pixel (10,180,10) gives 0.85, 0.85 and 0.85 on its three channels.
                const double share = double(seen[c] - back[c]) / (ink[c] - back[c]);
                low = std::min(low, share);
                high = std::max(high, share);
            }
            // Counted when every share lies in 0.5..1.1 and they agree within 0.2, that is, a
            // blend weighted towards this ink. The pixel (10,180,10) above is counted, and the
            // background itself, at share 0, is not.
            count += blend && low >= 0.5 && high <= 1.1 && high - low <= 0.2;
        }
    return count;
}

QRect inkBox(const QImage& image, const QRect& area, const QColor& background)
{
    // A null rectangle; uniting it with the first differing pixel gives that pixel's 1x1 box.
    QRect box;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (image.pixelColor(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}
