// The month calendar on the window: its place and settings, the focus order,
// and the poem of every day it reports, picked with keys only.
#include "AccessibleEvents.h"
#include "ErrorCapture.h"
#include "FixedClock.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "TestServiceHost.h"
#include "app/Unit1.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The calendar's designed geometry, date, colours and switches are checked straight after
// construction; the pixel checks further down need the window shown first.
TEST(CalendarOnWindow, SitsAtopThePanelInTheWindowsColours)
{
    TForm1 form;
    TCnMonthCalendar& calendar = *form.cnmnthclndr1;
    EXPECT_EQ(calendar.objectName(), "cnmnthclndr1");
    EXPECT_EQ(calendar.parentWidget(), form.pnl1);
    EXPECT_EQ(calendar.geometry(), QRect(1, 1, 279, 312));
    EXPECT_EQ(calendar.Date(), 43553.0) << "29 March 2019, no time of day";
    const TCnCalColors& colors = *calendar.CalColors();
    EXPECT_EQ(colors.BackColor(), 4342338u);
    EXPECT_EQ(colors.TextColor(), 15858930u);
    EXPECT_EQ(colors.TitleBackColor(), 4342338u);
    EXPECT_EQ(colors.TitleTextColor(), clWhite);
    EXPECT_EQ(colors.TrailingTextColor(), 6779256u);
    EXPECT_EQ(colors.SundayColor(), 0xF0CAA6u);
    EXPECT_EQ(colors.SaturdayColor(), 0xF0CAA6u);
    EXPECT_EQ(colors.WeekTextColor(), clWhite);
    EXPECT_EQ(colors.DaySelectColor(), 3922684u);
    EXPECT_EQ(colors.DaySelectTextColor(), clBlack);
    EXPECT_TRUE(calendar.ShowMonthButton());
    EXPECT_TRUE(calendar.ShowYearButton());
    EXPECT_EQ(calendar.CalStyle(), csBottom);
    EXPECT_FALSE(calendar.ShowGanZhi());
    EXPECT_EQ(calendar.font().pixelSize(), 12);

    // btn2 reaches into the calendar's last rows: there the calendar is seen.
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The calendar covers panel rows 1 to 312 (top 1, height 312), so y 311 lies inside it where
    // btn2 overlaps it, and the calendar is on top there; y 330 lies below the calendar, where
    // btn2 is hit.
    EXPECT_EQ(form.pnl1->childAt(100, 311), &calendar);
    EXPECT_EQ(form.pnl1->childAt(100, 330), form.btn2);

    // The program's style sheet leaves the calendar to its own colours: the
    // navigation labels are in the title's white, blended with its grey, not
    // in the sheet's ivory, whose blends are warm (red above blue).
    const QImage image = calendar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (QLabel* label :
        {calendar.lblPrevYear, calendar.lblPrevMonth, calendar.lblNextMonth, calendar.lblNextYear}) {
        int ink = 0, warm = 0;
        // The label's rectangle is cut to the grabbed image so the loops never read a pixel
        // outside it.
        const QRect area = label->geometry() & image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Any pixel other than the title's grey (66, 66, 66) counts as ink; a label that
                // drew nothing would leave ink at 0.
                ink += pixel != QColor(66, 66, 66);
                // A margin of 2 allows for rounding: white blended with grey keeps red and blue
                // about equal, while blends of a warm colour push red clearly above blue.
                warm += pixel.red() > pixel.blue() + 2;
            }
        EXPECT_GT(ink, 0) << label->text().toStdString();
        EXPECT_EQ(warm, 0) << label->text().toStdString();
    }
}

TEST(CalendarOnWindow, TabGoesFromThePoemToTheButtonToTheCalendar)
{
    TForm1 form;
    form.show();
    form.activateWindow();
    // keyClick goes to QApplication::focusWidget(), which is only set once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.mmo1->setFocus();
    // Each Tab is sent to whatever holds the focus now, so the second Tab starts from btn2, where
    // the first one left it.
    for (QWidget* expected : {static_cast<QWidget*>(form.btn2), static_cast<QWidget*>(form.cnmnthclndr1)}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
}

// Members are built in declaration order and destroyed in reverse, so the form is made last, with
// the fixed clock, the server and the error capture already in place, and is destroyed first.
class PickedDays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The host is set and the certificate trusted before the window is shown, because showing
        // starts the two loads asserted below.
        TestServiceHost = server.Host();
        form.idhtp1.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("某日"))));
        form.showCentred();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_EQ(server.Requests().size(), 2);
        ASSERT_EQ(QApplication::focusWidget(), form.mmo1);
        // Keys only: Tab to the button, Tab to the calendar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), form.cnmnthclndr1);
    }
    // LastAnswer outlives the form, so it is cleared to keep one test's answer out of the next.
    void TearDown() override { LastAnswer.clear(); }

    // The days asked for after the first showing, in order.
    QList<QByteArray> daysAsked() const { return DaysAsked(server.Requests(), 2); }
    // The key goes to the current focus holder, so a key after a focus move lands where the focus
    // went.
    void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    FixedClock clock {46373.75}; // 17 December 2026, 18:00
    TStandInServer server {TestCertificates().localhost};
    ErrorCapture errors;
    TForm1 form;
};

TEST_F(PickedDays, EachKeyLoadsItsDayAndTheFocusStaysOnTheCalendar)
{
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    // Right moves from 17 to 18 December; Down adds seven days, to 25 December; each move is one
    // request.
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18", "2026-12-25"}));
    EXPECT_EQ(QApplication::focusWidget(), form.cnmnthclndr1);
    EXPECT_EQ(form.mmo1->textCursor().position(), 0) << "the poem still gets its caret at the start";
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

// The focus went to the poem and straight back with every load, two moves a
// screen reader spoke for each key; now only the new day is focused.
TEST_F(PickedDays, ALoadTheCalendarStartsNeverMovesTheFocus)
{
    // The caret is put at the end first, so the position 0 checked below shows that the new poem
    // reset it.
    form.mmo1->moveCursor(QTextCursor::End);
    int focusMoves = 0;
    QObject watch;
    QObject::connect(qApp, &QApplication::focusChanged, &watch, [&] { ++focusMoves; });
    // What entering the calendar told a screen reader is told by now.
    QCoreApplication::processEvents();
    // The recorder is made after the pending events are handled, so it holds only what the two
    // keys caused.
    AccessibleEvents events;
    press(Qt::Key_Right);
    press(Qt::Key_PageDown);
    // Right gives 18 December; Page Down keeps day 18 and moves a month, to 18 January 2027.
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18", "2027-01-18"}));
    EXPECT_EQ(focusMoves, 0);
    EXPECT_EQ(
        events.namesOf(QAccessible::Focus), QStringList({"18日 农历十一月初十", "18日 农历十二月十一"}));
    EXPECT_EQ(form.mmo1->textCursor().position(), 0) << "the new poem's caret at its start";
    EXPECT_EQ(form.mmo1->verticalScrollBar()->value(), 0) << "the new poem from its top";
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

TEST_F(PickedDays, TwelvePageDownsLoadTwelveMonthsInOrder)
{
    // From 17 December 2026 each Page Down goes one month ahead and keeps day 17, so the twelve
    // presses request January to December 2027 and end in December 2027.
    for (int i = 0; i < 12; ++i)
        press(Qt::Key_PageDown);
    QList<QByteArray> expected;
    for (int month = 1; month <= 12; ++month)
        expected.append(QStringLiteral("2027-%1-17").arg(month, 2, 10, QChar(u'0')).toUtf8());
    EXPECT_EQ(daysAsked(), expected);
    EXPECT_EQ(form.cnmnthclndr1->Month(), 12);
    EXPECT_EQ(form.cnmnthclndr1->Year(), 2027);
}

TEST_F(PickedDays, AFastWheelsThreeNotchesLoadOneDay)
{
    TCnMonthCalendar& calendar = *form.cnmnthclndr1;
    const QPointF at(calendar.Geometry().daysRect.center());
    // A single event carries three steps of angle delta downward and no pixel delta; the calendar
    // moves three months, from December to March, and loads only the day it ends on.
    QWheelEvent turn(at, calendar.mapToGlobal(at), QPoint(),
        QPoint(0, -3 * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
        false);
    QApplication::sendEvent(&calendar, &turn);
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2027-03-17"}));
}

TEST_F(PickedDays, AFailedLoadKeepsThePoemAndTheNewDay)
{
    const QString before = form.mmo1->toPlainText();
    TCannedAnswer failure;
    failure.status = 503;
    failure.reason = "Service Unavailable";
    server.SetAnswer(failure);
    press(Qt::Key_Left);
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-16"}));
    // The failure reaches the user once, as the status line of the answer.
    EXPECT_EQ(errors.texts(), QStringList({"HTTP/1.1 503 Service Unavailable."}));
    EXPECT_EQ(form.mmo1->toPlainText(), before);
    // The calendar keeps the day it moved to (16, one before 17) even though its poem failed to
    // load.
    EXPECT_EQ(form.cnmnthclndr1->Day(), 16);
    EXPECT_EQ(QApplication::focusWidget(), form.cnmnthclndr1);
}

TEST_F(PickedDays, TheSelectedDayLoadsNothingAnotherDayOnePoem)
{
    TCnMonthCalendar& calendar = *form.cnmnthclndr1;
    // 46373 is the clock's day, 17 December 2026, already selected, so clicking it asks for
    // nothing.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRectOf(46373).center());
    EXPECT_TRUE(daysAsked().isEmpty());
    // 46373 + 15 is 1 January 2027, a new day and one request; the previous-month label then keeps
    // day 1 and goes to 1 December 2026.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRectOf(46373 + 15).center());
    QTest::mouseClick(calendar.lblPrevMonth, Qt::LeftButton);
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2027-01-01", "2026-12-01"}));
}

} // namespace
