// Keys, mouse and the navigation labels.
#include "CalendarFixture.h"

#include "ErrorCapture.h"
#include "platform/Exception.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

// showCounting routes OnChange into changes, which SetUp resets for each test.
class Input : public CalendarTest
{
protected:
    void SetUp() override { changes = 0; }

    RecordingCalendar& showCounting(TDate date)
    {
        auto& cal = show(date);
        cal.setOnChange([this](QObject*) { ++changes; });
        return cal;
    }
    // Positions come from CellRectOf, so a day with no painted cell gives the centre of an empty
    // rectangle.
    QPoint centreOf(TDate date) const { return calendar->CellRectOf(date).center(); }

    int changes = 0;
};

TEST_F(Input, KeysStepTheDate)
{
    struct Case
    {
        Qt::Key key;
        TDate from, to;
    };
    // PageUp and PageDown step by a month, Home and End go to the month's first or last day and
    // drop the time. Left and Right step by a day keeping the time, and Up and Down step by a
    // week.
    const Case cases[] = {
        {Qt::Key_PageUp, DateOf(2019, 3, 31, 8), DateOf(2019, 2, 28, 8)},
        {Qt::Key_PageDown, DateOf(2019, 1, 31), DateOf(2019, 2, 28)},
        {Qt::Key_End, DateOf(2020, 2, 3, 8), DateOf(2020, 2, 29)},
        {Qt::Key_Home, DateOf(2020, 2, 3, 8), DateOf(2020, 2, 1)},
        {Qt::Key_Left, DateOf(2019, 3, 1, 8), DateOf(2019, 2, 28, 8)},
        {Qt::Key_Up, DateOf(2019, 3, 7), DateOf(2019, 2, 28)},
        {Qt::Key_Right, DateOf(2019, 3, 31), DateOf(2019, 4, 1)},
        {Qt::Key_Down, DateOf(2019, 12, 28), DateOf(2020, 1, 4)},
        {Qt::Key_Left, 0.25, -1.25},
        {Qt::Key_Right, -1.25, 0.25},
        {Qt::Key_End, DateOf(9999, 12, 5), DateOf(9999, 12, 31)},
        // Steps out of the years 1..9999 do nothing.
        {Qt::Key_Right, DateOf(9999, 12, 31), DateOf(9999, 12, 31)},
        {Qt::Key_Down, DateOf(9999, 12, 30), DateOf(9999, 12, 30)},
        {Qt::Key_PageDown, DateOf(9999, 12, 30), DateOf(9999, 12, 30)},
        {Qt::Key_Left, DateOf(1, 1, 1), DateOf(1, 1, 1)},
        {Qt::Key_PageUp, DateOf(1, 1, 20), DateOf(1, 1, 20)},
    };
    for (const Case& c : cases) {
        auto& cal = showCounting(c.from);
        QTest::keyClick(&cal, c.key);
        EXPECT_DOUBLE_EQ(cal.Date(), c.to) << "key " << c.key << " from " << c.from;
        // A key that leaves the date unchanged must not fire OnChange.
        EXPECT_EQ(changes, c.from == c.to ? 0 : 1) << "key " << c.key << " from " << c.from;
        changes = 0;
    }
}

TEST_F(Input, KeysWithShiftCtrlOrAltDoNothing)
{
    auto& cal = showCounting(DateOf(2019, 3, 10));
    // With any of these modifiers held, no step key may move the date.
    for (const Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
        for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Left,
                 Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
            QTest::keyClick(&cal, key, modifier);
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 10));
    EXPECT_EQ(changes, 0);
}

TEST_F(Input, EnterClicksAndArrowsKeepTheFocus)
{
    // A parent window with a line edit gives the arrows somewhere else they could move the focus.
    QWidget window;
    auto* cal = new TCnMonthCalendar(&window);
    cal->setDate(DateOf(2019, 3, 10));
    auto* other = new QLineEdit(&window);
    other->move(0, 400);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    cal->setFocus();
    int clicks = 0;
    cal->setOnClick([&](QObject* sender) {
        ++clicks;
        EXPECT_EQ(sender, cal);
    });
    QTest::keyClick(cal, Qt::Key_Return);
    QTest::keyClick(cal, Qt::Key_Enter);
    // Return and Enter each fire OnClick once.
    EXPECT_EQ(clicks, 2);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
        QTest::keyClick(cal, key);
        QTest::keyClick(cal, key, Qt::ShiftModifier);
        EXPECT_TRUE(cal->hasFocus()) << "key " << key;
    }
    // The unmodified steps cancel out (-1, -7, +1, +7 days) and the shifted ones do nothing, so
    // the day is where it started.
    EXPECT_EQ(cal->Date(), DateOf(2019, 3, 10));
}

TEST_F(Input, PressAndDragMoveOnlyTheHighlightTheReleaseCommits)
{
    auto& cal = showCounting(DateOf(2019, 3, 10));
    // Pressing moves only the highlight (ViewDate); Date and OnChange wait for the release.
    QTest::mousePress(&cal, Qt::LeftButton, {}, centreOf(DateOf(2019, 3, 12)));
    EXPECT_EQ(cal.ViewDate(), DateOf(2019, 3, 12));
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 10));
    QTest::mouseMove(&cal, centreOf(DateOf(2019, 3, 20)));
    // Sent by hand so the move carries the held left button.
    QMouseEvent drag(QEvent::MouseMove, centreOf(DateOf(2019, 3, 20)),
        cal.mapToGlobal(centreOf(DateOf(2019, 3, 20))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cal, &drag);
    EXPECT_EQ(cal.ViewDate(), DateOf(2019, 3, 20));
    EXPECT_EQ(changes, 0);
    // A release outside the grid commits the last day crossed.
    QTest::mouseRelease(&cal, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 20));
    EXPECT_EQ(changes, 1);
}

TEST_F(Input, ClicksThatSelectNothing)
{
    // The selected day holds 18:00, so re-clicking it must not reset the time.
    auto& cal = showCounting(DateOf(2019, 3, 10, 18));
    QTest::mouseClick(&cal, Qt::LeftButton, {}, centreOf(DateOf(2019, 3, 10)));
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 10, 18)) << "the selected day keeps its time";
    QTest::mouseClick(&cal, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseClick(&cal, Qt::LeftButton, {}, QPoint(100, 50));
    // A right click selects nothing but still takes the focus.
    QTest::mouseClick(&cal, Qt::RightButton, {}, centreOf(DateOf(2019, 3, 20)));
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 10, 18));
    EXPECT_EQ(WholeDay(cal.ViewDate()), WholeDay(cal.Date()));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(cal.hasFocus()) << "a right click takes the focus";
}

TEST_F(Input, AClickPicksTheDatePaintedAroundOctober1582)
{
    struct Case
    {
        TDate shown;
        QPoint at;
        TDate picked;
        const char* why;
    };
    // Cell centres follow column*39+19 and 78+row*39+19.
    const QPoint friday(5 * 39 + 19, 78 + 19);
    const QPoint emptyCell(4 * 39 + 19, 78 + 5 * 39 + 19);
    // When October 1582 is shown, the Friday column of the first row holds the 15th.
    const Case cases[] = {
        {DateOf(1582, 10, 2), friday, DateOf(1582, 10, 15), "the Friday after 4 October is the 15th"},
        {DateOf(1582, 10, 2), emptyCell, DateOf(1582, 10, 2), "an empty cell selects nothing"},
        {DateOf(1582, 9, 3), QPoint(6 * 39 + 19, 78 + 5 * 39 + 19), DateOf(1582, 9, 3),
            "September's last cell"},
        {DateOf(1582, 11, 20), QPoint(19, 78 + 19), DateOf(1582, 10, 31), "November's first cell"},
        {DateOf(1582, 11, 20), QPoint(39 + 19, 78 + 19), DateOf(1582, 11, 1), "November's second cell"},
    };
    for (const Case& c : cases) {
        auto& cal = showCounting(c.shown);
        QTest::mouseClick(&cal, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(cal.Date(), c.picked) << c.why;
    }
}

TEST_F(Input, ADragWithinATrailingCellOfNovember1582KeepsItsDay)
{
    // November 1582's first cell shows 31 October.
    auto& cal = showCounting(DateOf(1582, 11, 20));
    const QPoint first(19, 78 + 19);
    QTest::mousePress(&cal, Qt::LeftButton, {}, first);
    // Small moves within that cell keep the highlight on 31 October.
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, first + QPoint(step, 0), cal.mapToGlobal(first + QPoint(step, 0)),
            Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&cal, &move);
        EXPECT_EQ(cal.ViewDate(), DateOf(1582, 10, 31)) << "move " << step;
    }
    QTest::mouseRelease(&cal, Qt::LeftButton, {}, first);
    EXPECT_EQ(cal.Date(), DateOf(1582, 10, 31));
    // Releasing on the same cell commits it with a single OnChange.
    EXPECT_EQ(changes, 1);
}

TEST_F(Input, AKeyMoveInOctober1582RepaintsTheCellThatShowsTheDay)
{
    auto& cal = show(DateOf(1582, 10, 15));
    QTest::keyClick(&cal, Qt::Key_Right);
    ASSERT_TRUE(waitForPaint());
    EXPECT_TRUE(cal.painted.contains(cal.CellRectOf(DateOf(1582, 10, 16))));
    // 16 October 1582 sits in the first row, last column, not where counting on from 1 October
    // would put it.
    EXPECT_EQ(cal.CellRectOf(DateOf(1582, 10, 16)), QRect(6 * 39, 78, 39, 39));
}

TEST_F(Input, NavigationLabelsStepWithoutTakingFocusOrHighlight)
{
    struct Case
    {
        const char* label;
        TDate to;
    };
    const Case cases[] = {
        {"lblPrevYear", DateOf(2018, 3, 29)},
        {"lblPrevMonth", DateOf(2019, 2, 28)},
        {"lblNextMonth", DateOf(2019, 4, 29)},
        {"lblNextYear", DateOf(2020, 3, 29)},
    };
    for (const Case& c : cases) {
        // A fresh window each case, with focus on the line edit, checks that a label click leaves
        // the focus there.
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* cal = new TCnMonthCalendar(&window);
        cal->setDate(DateOf(2019, 3, 29));
        cal->setGeometry(0, 30, 279, 312);
        cal->setShowMonthButton(true);
        cal->setShowYearButton(true);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        ASSERT_TRUE(other->hasFocus());
        int changes = 0;
        cal->setOnChange([&](QObject*) { ++changes; });
        // The labels are found by object name.
        auto* label = cal->findChild<QLabel*>(QString::fromUtf8(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        QTest::mouseClick(label, Qt::LeftButton);
        // NextMonth from 29 March lands on 29 April, and both Date and ViewDate follow.
        EXPECT_EQ(cal->Date(), c.to) << c.label;
        EXPECT_EQ(cal->ViewDate(), c.to) << c.label;
        EXPECT_EQ(changes, 1) << c.label;
        EXPECT_TRUE(other->hasFocus()) << c.label;
        // A right click, and a press released outside, are no clicks.
        QTest::mouseClick(label, Qt::RightButton);
        QTest::mousePress(label, Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(changes, 1) << c.label;
        // A double click as the window system sends it: press, release,
        // double-click press, release.
        QTest::mouseClick(label, Qt::LeftButton);
        const QPoint middle = label->rect().center();
        QMouseEvent second(QEvent::MouseButtonDblClick, middle, label->mapToGlobal(middle), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(label, &second);
        QTest::mouseRelease(label, Qt::LeftButton);
        // The double-click press counts as a second click, so the first click and the double click
        // bring the total to 3.
        EXPECT_EQ(changes, 3) << c.label << ": each press and release is one click";
    }
}

TEST_F(Input, AFailingOnChangeIsReportedOnceAndTheNewDayShows)
{
    auto& cal = show(DateOf(2019, 3, 10));
    cal.setShowMonthButton(true);
    cal.setOnChange([](QObject*) { throw Exception(QStringLiteral("The poem could not be loaded")); });
    // Unlike setDate, which rethrows, input from keys, cells and labels reports the failure once,
    // ending with a full stop, and still moves the date.
    ErrorCapture errors;
    QTest::keyClick(&cal, Qt::Key_Right);
    EXPECT_EQ(errors.texts(), QStringList {QStringLiteral("The poem could not be loaded.")});
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 11));

    errors.clear();
    QTest::mouseClick(&cal, Qt::LeftButton, {}, centreOf(DateOf(2019, 3, 20)));
    EXPECT_EQ(errors.texts().size(), 1);
    EXPECT_EQ(cal.Date(), DateOf(2019, 3, 20));
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    const QColor selected = colour(cal.CalColors()->DaySelectColor());
    EXPECT_EQ(image.pixelColor(cal.CellRectOf(DateOf(2019, 3, 20)).topLeft()), selected);
    EXPECT_NE(image.pixelColor(cal.CellRectOf(DateOf(2019, 3, 11)).topLeft()), selected);

    errors.clear();
    QTest::mouseClick(cal.lblPrevMonth, Qt::LeftButton);
    EXPECT_EQ(errors.texts().size(), 1);
    // PriorMonth from 20 March lands on 20 February despite the failing handler.
    EXPECT_EQ(cal.Date(), DateOf(2019, 2, 20));
}

TEST_F(Input, FocusRepaintsTheHighlightedCell)
{
    auto& cal = show(DateOf(2019, 3, 10));
    // The focus is dropped and the record cleared, so the repaint after setFocus is judged alone.
    cal.clearFocus();
    settle();
    cal.setFocus();
    ASSERT_TRUE(waitForPaint());
    EXPECT_TRUE(cal.painted.contains(cal.GetDateRect(DateOf(2019, 3, 10))));
    // Gaining focus repaints the highlighted cell but not the title band.
    EXPECT_FALSE(cal.painted.intersects(cal.Geometry().titleRect));
}

TEST_F(Input, ADragAwayAndBackLeavesTheWholeHighlightOnScreen)
{
    auto& cal = show(DateOf(2019, 3, 10));
    const QRect selected = cal.CellRectOf(DateOf(2019, 3, 10));
    // The press moves the highlight to the 12th; the record is then cleared.
    QTest::mousePress(&cal, Qt::LeftButton, {}, centreOf(DateOf(2019, 3, 12)));
    ASSERT_TRUE(waitForPaint());
    settle();
    QMouseEvent back(QEvent::MouseMove, selected.center(), cal.mapToGlobal(selected.center()), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&cal, &back);
    // Releasing on the day already selected makes no change.
    QTest::mouseRelease(&cal, Qt::LeftButton, {}, selected.center());
    ASSERT_TRUE(waitForPaint());
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 0);
    // What the window shows, not a fresh rendering: the pixels left on screen.
    const QImage screen
        = cal.screen()->grabWindow(cal.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QColor fill = colour(cal.CalColors()->DaySelectColor());
    // Every corner of the selected cell must hold the fill on screen, so a repaint covering only
    // part of the cell would show.
    for (const QPoint corner :
        {selected.topLeft(), selected.topRight(), selected.bottomLeft(), selected.bottomRight()})
        EXPECT_EQ(screen.pixelColor(corner), fill) << corner.x() << ',' << corner.y();
}

} // namespace
