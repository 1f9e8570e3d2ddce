// A calendar of the main window's size and colours, on screen, with the
// clock fixed and the areas it repaints recorded.
#pragma once

#include "FixedClock.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>
#include <memory>

// A calendar that remembers what it was asked to repaint.
class RecordingCalendar : public TCnMonthCalendar
{
public:
    using TCnMonthCalendar::TCnMonthCalendar;

    QRegion painted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

TDate DateOf(int year, int month, int day, double hours = 0);

class CalendarTest : public ::testing::Test
{
protected:
    // Today is 17 December 2026 at noon unless a test says otherwise.
    CalendarTest();
    ~CalendarTest() override;

    // Shows a 279 x 312 calendar in the window's colours on the given date
    // and waits for its first paint.
    RecordingCalendar& show(TDate date);
    // Waits until every pending repaint is done, then forgets what was painted.
    void settle();
    // Waits for the next repaint; false when none came.
    bool waitForPaint();
    // What a person sees.
    QImage picture();
    // What the screen holds now: the calendar as it was last painted, with
    // no repaint of its own.
    QImage onScreen();
    // The pixel colour of a colour of the set.
    QColor colour(TColor value) const;

    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<RecordingCalendar> calendar;
};

// Pixels of the rectangle that have exactly this colour.
int countPixels(const QImage& image, const QRect& area, const QColor& colour);
// Pixels of the rectangle drawn mostly in this colour over the background:
// text is smoothed, so its strokes blend the two.
int countInk(const QImage& image, const QRect& area, const QColor& colour, const QColor& background);
// The bounding box of the pixels of the rectangle that differ from the
// background colour; empty when there are none.
QRect inkBox(const QImage& image, const QRect& area, const QColor& background);
