// The calendar on the window as a person uses it every day: the new day shows
// while its poem loads, the menu and F5 load again, and midnight moves on to
// the new day even in the middle of a load. The menu's actions (F5 too) run
// from the event loop, so a test lets it turn once after choosing one.
#include "ErrorCapture.h"
#include "FixedClock.h"
#include "PoemAnswers.h"
#include "StandInServer.h"
#include "TestServiceHost.h"
#include "TextPixels.h"
#include "app/CalendarMenu.h"
#include "app/GoToDateDialog.h"
#include "app/PoemLoads.h"
#include "app/Unit1.h"
#include "calendar_control/CnMonthCalendar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kHighlight(252, 218, 59);

// 17 December 2026: at 18:00, and a tenth of a second before its end.
constexpr TDate kEvening = 46373.75;
constexpr TDate kJustBeforeMidnight = 46374 - 0.1 / 86400;
constexpr TDate kJustAfterMidnight = 46374 + 0.05 / 86400;

TCannedAnswer slowAnswer(const QString& dateLine, std::chrono::milliseconds delay)
{
    TCannedAnswer answer = OkAnswer(QuietNightThoughtAnswer(dateLine));
    answer.delay = delay;
    return answer;
}

class EveryDay : public ::testing::Test
{
protected:
    // Shows the window at that moment, with the focus on the calendar; the
    // first showing asks for today's poem twice.
    void start(TDate now)
    {
        clock.set(now);
        TestServiceHost = server.Host();
        server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("某日"))));
        form = std::make_unique<TForm1>();
        form->idhtp1.TrustOnlyCaCertificates(TestCertificates().authority.toPem());
        form->showCentred();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_EQ(server.Requests().size(), 2);
        calendar().setFocus();
    }
    void TearDown() override
    {
        form.reset();
        LastAnswer.clear();
    }

    TCnMonthCalendar& calendar() const { return *form->cnmnthclndr1; }
    QMenu& menu() const { return *form->pmCalendar->menu(); }

    // The days asked for after the first showing, in order.
    QList<QByteArray> daysAsked() const { return DaysAsked(server.Requests(), 2); }

    // Through the window, as the platform delivers it: only there does a
    // right click ask for the context menu.
    void rightClick(TDate over)
    {
        const QPoint at = calendar().mapTo(form.get(), calendar().CellRectOf(over).center());
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
    }
    // A right click on a day's cell, then a click on the menu's action,
    // which then runs.
    void choose(QAction* action, TDate over)
    {
        rightClick(over);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu().isVisible(); }, 2000)) << "no menu";
        QTest::mouseClick(&menu(), Qt::LeftButton, {}, menu().actionGeometry(action).center());
        QCoreApplication::processEvents();
    }
    void pressF5()
    {
        QTest::keyClick(&calendar(), Qt::Key_F5);
        QCoreApplication::processEvents();
    }
    // The menu's entry as a screen reader finds it on the accessibility bus.
    QAccessibleInterface* accessibleEntry(const QString& name) const
    {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&menu());
        for (int i = 0; list && i < list->childCount(); ++i)
            if (list->child(i)->text(QAccessible::Name) == name)
                return list->child(i);
        return nullptr;
    }

    // What the window's screen holds, as last painted, with no repaint of
    // its own.
    QImage onScreen() const
    {
        return form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels of a day's cell, on a picture of the window, in the highlight colour.
    int highlighted(const QImage& window, TDate day) const
    {
        const QRect cell = calendar().CellRectOf(day).translated(calendar().mapTo(form.get(), QPoint()));
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                count += window.pixelColor(x, y) == kHighlight;
        return count;
    }

    FixedClock clock {kEvening};
    TStandInServer server {TestCertificates().localhost};
    ErrorCapture errors;
    std::unique_ptr<TForm1> form;
};

TEST_F(EveryDay, AKeyShowsTheNewDayWhileItsPoemLoads)
{
    start(kEvening);
    server.QueueAnswer(slowAnswer(QStringLiteral("慢"), std::chrono::milliseconds(1500)));
    // The screen as it is while the answer is awaited.
    QImage pending;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { pending = onScreen(); });
    look.start(50);
    QTest::keyClick(&calendar(), Qt::Key_Right);
    look.stop();
    ASSERT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18"}));
    ASSERT_FALSE(pending.isNull()) << "no picture taken during the load";
    const int cellArea = calendar().Geometry().cellWidth * calendar().Geometry().cellHeight;
    EXPECT_GT(highlighted(pending, kEvening + 1), cellArea / 2) << "the new day is not highlighted";
    EXPECT_EQ(highlighted(pending, kEvening), 0) << "the old day is still highlighted";
}

TEST_F(EveryDay, TheMenuGoesBackToTodayAndLoadsTheSelectedDayAgain)
{
    start(kEvening);
    QTest::keyClick(&calendar(), Qt::Key_Right);
    form->mmo1->setFocus();

    // A right click opens the menu, takes the focus and picks no day.
    rightClick(kEvening + 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu().isVisible(); }, 2000)) << "no menu";
    QList<QAction*> entries = menu().actions();
    entries.removeIf([](QAction* action) { return action->isSeparator(); });
    EXPECT_EQ(entries,
        QList<QAction*>({form->pmCalendar->todayAction(), form->pmCalendar->reloadAction(),
            form->pmCalendar->goToDateAction()}));
    EXPECT_EQ(entries[0]->text(), QStringLiteral("今天"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("重新载入"));
    EXPECT_EQ(entries[2]->text(), QStringLiteral("转到日期…"));
    EXPECT_EQ(entries[2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    for (QAction* action : entries)
        EXPECT_GT(TextPixels(menu().grab().toImage(), menu().actionGeometry(action), 3), 15)
            << action->text().toStdString() << " can hardly be read";
    menu().hide();
    EXPECT_EQ(QApplication::focusWidget(), &calendar());
    EXPECT_EQ(WholeDay(calendar().Date()), WholeDay(kEvening + 1));

    choose(form->pmCalendar->todayAction(), kEvening + 7);
    EXPECT_EQ(WholeDay(calendar().Date()), WholeDay(kEvening));
    choose(form->pmCalendar->todayAction(), kEvening + 7); // today already: nothing to load
    choose(form->pmCalendar->reloadAction(), kEvening + 7);
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18", "2026-12-17", "2026-12-17"}));
    EXPECT_EQ(QApplication::focusWidget(), &calendar());
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

// "转到日期…" from the menu, and Ctrl+G wherever the focus is: the dialog
// opens on the selected day; the lunar date chosen in it becomes the
// calendar's day, which loads its poem as any pick does, and the keyboard
// focus comes back to the calendar.
TEST_F(EveryDay, GoingToALunarDateMovesTheCalendarAndLoadsItsPoem)
{
    start(kEvening);
    choose(form->pmCalendar->goToDateAction(), kEvening);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->goToDateDialog() && form->goToDateDialog()->isVisible(); }, 2000))
        << "no dialog";
    GoToDateDialog* dialog = form->goToDateDialog();
    EXPECT_EQ(dialog->gregorianEdit()->date(), QDate(2026, 12, 17));
    EXPECT_TRUE(dialog->isModal());
    ASSERT_TRUE(dialog->setLunarDate({2027, 1, 15, false})); // 元宵 2027
    QTest::keyClick(dialog->lunarDayBox(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return daysAsked().size() == 1; }, 5000)) << "no poem asked for";
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2027-02-20"}));
    EXPECT_EQ(WholeDay(calendar().Date()), EncodeDate(2027, 2, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->goToDateDialog() == nullptr; }, 2000));
    form->activateWindow(); // the platform gives the window back; offscreen it is asked for
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(QApplication::focusWidget(), &calendar());

    // Ctrl+G from the poem area; Escape leaves the calendar as it was.
    form->mmo1->setFocus();
    QTest::keyClick(form->mmo1, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->goToDateDialog() && form->goToDateDialog()->isVisible(); }, 2000))
        << "no dialog from Ctrl+G";
    EXPECT_EQ(form->goToDateDialog()->gregorianEdit()->date(), QDate(2027, 2, 20));
    QTest::keyClick(form->goToDateDialog()->gregorianEdit(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->goToDateDialog() == nullptr; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(daysAsked().size(), 1);
    EXPECT_EQ(WholeDay(calendar().Date()), EncodeDate(2027, 2, 20));
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

TEST_F(EveryDay, TheMenuKeyOpensTheMenuAtTheSelectedDay)
{
    start(kEvening);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QPoint(0, 0));
    QApplication::sendEvent(&calendar(), &request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu().isVisible(); }, 2000)) << "no menu";
    EXPECT_EQ(menu().pos(), calendar().mapToGlobal(calendar().CellRectOf(kEvening).center()));
    menu().hide();
}

TEST_F(EveryDay, F5LoadsTheSelectedDayAgainAlsoAfterAFailedLoad)
{
    start(kEvening);
    const QString before = form->mmo1->toPlainText();
    TCannedAnswer failure;
    failure.status = 503;
    failure.reason = "Service Unavailable";
    server.SetAnswer(failure);
    pressF5();
    EXPECT_EQ(errors.texts(), QStringList({"HTTP/1.1 503 Service Unavailable."}));
    EXPECT_EQ(form->mmo1->toPlainText(), before);

    // Back online: the same key, the same day, the new answer shown.
    server.SetAnswer(OkAnswer(QuietNightThoughtAnswer(QStringLiteral("又一日"))));
    pressF5();
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-17", "2026-12-17"}));
    EXPECT_TRUE(form->mmo1->toPlainText().startsWith(QStringLiteral("又一日")));
    EXPECT_EQ(QApplication::focusWidget(), &calendar()) << "a reload from the calendar keeps the focus";
    EXPECT_EQ(errors.texts().size(), 1);
}

TEST_F(EveryDay, AtMidnightTheSelectedTodayFollowsAndItsPoemLoadsOnce)
{
    start(kJustBeforeMidnight);
    clock.set(kJustAfterMidnight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !daysAsked().isEmpty(); }, 3000)) << "no load at midnight";
    QCoreApplication::processEvents(); // anything still queued
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18"}));
    EXPECT_EQ(WholeDay(calendar().Date()), 46374);
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

TEST_F(EveryDay, MidnightDuringALoadLoadsTheNewDayOnceThatLoadHasReturned)
{
    start(kJustBeforeMidnight);
    server.QueueAnswer(slowAnswer(QStringLiteral("慢"), std::chrono::milliseconds(1000)));
    // Midnight comes while the reload's answer is awaited.
    QTimer::singleShot(300, [&] { clock.set(kJustAfterMidnight); });
    pressF5();
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-17"})) << "the new day's load waits";
    EXPECT_EQ(WholeDay(calendar().Date()), 46374) << "the selection followed at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return daysAsked().size() >= 2; }, 3000)) << "the new day never loaded";
    QCoreApplication::processEvents(); // anything still queued
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-17", "2026-12-18"}));
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

// A screen reader presses a menu entry from inside its bus call, which the
// load's event loop serves: the reload waits for the running load instead of
// nesting in it, is made once however often it is pressed, and leaves the
// next change of day free to load.
TEST_F(EveryDay, AReloadPressedDuringALoadRunsOnceAfterIt)
{
    start(kEvening);
    QAccessibleInterface* reload = accessibleEntry(QStringLiteral("重新载入"));
    ASSERT_NE(reload, nullptr);
    ASSERT_NE(reload->actionInterface(), nullptr);
    server.QueueAnswer(slowAnswer(QStringLiteral("慢"), std::chrono::milliseconds(800)));
    bool pressedDuringTheLoad = false;
    QTimer::singleShot(200, [&] {
        pressedDuringTheLoad = form->poemLoads().isLoading();
        reload->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        reload->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents(); // the presses' actions run
        EXPECT_TRUE(form->poemLoads().isLoading()) << "the running load was declared over";
    });
    QTest::keyClick(&calendar(), Qt::Key_Right);
    EXPECT_TRUE(pressedDuringTheLoad);
    ASSERT_TRUE(QTest::qWaitFor([&] { return daysAsked().size() >= 2; }, 5000)) << "the reload never ran";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->poemLoads().isLoading(); }, 5000));
    QCoreApplication::processEvents(); // anything still queued
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18", "2026-12-18"}));
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();

    QTest::keyClick(&calendar(), Qt::Key_Right);
    EXPECT_EQ(daysAsked(), QList<QByteArray>({"2026-12-18", "2026-12-18", "2026-12-19"}));
    EXPECT_TRUE(errors.texts().isEmpty()) << errors.texts().join('\n').toStdString();
}

} // namespace
