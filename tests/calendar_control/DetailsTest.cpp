// The day in full: tooltips on the day cells and the accessible text.
#include "CalendarFixture.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// Sends the help event directly and reports whether a tooltip ended up visible.
class DayDetails : public CalendarTest
{
protected:
    // The tooltip shown for a point of the calendar, empty when none is.
    QString toolTipAt(const QPoint& at)
    {
        // Hides any tip left from an earlier query, so a point with no tip reads as empty.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, at, calendar->mapToGlobal(at));
        QCoreApplication::sendEvent(calendar.get(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(DayDetails, EveryPaintedCellHasItsDayAsTooltip)
{
    struct Case
    {
        TDate shown, pointed;
        const char* firstLine;
        const char* alsoShown;
    };
    // These cases cover a term day, a day of the next month shown in the trailing cells, 15
    // October 1582, and a year with no lunar date.
    const Case cases[] = {
        {DateOf(2019, 3, 29), DateOf(2019, 3, 21), "2019年3月21日 星期四", "春分"},
        {DateOf(2019, 3, 29), DateOf(2019, 4, 6), "2019年4月6日 星期六", "农历"},
        {DateOf(1582, 10, 20), DateOf(1582, 10, 15), "1582年10月15日 星期五", "农历"},
        {DateOf(2900, 3, 10), DateOf(2900, 3, 12), "2900年3月12日", "无农历日期"},
    };
    for (const Case& c : cases) {
        auto& cal = show(c.shown);
        const QString tip = toolTipAt(cal.CellRectOf(c.pointed).center());
        // The tooltip must be exactly the text DayDetailsText gives for that day.
        EXPECT_EQ(tip, TCnMonthCalendar::DayDetailsText(c.pointed));
        EXPECT_TRUE(tip.startsWith(QString::fromUtf8(c.firstLine))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QString::fromUtf8(c.alsoShown))) << tip.toStdString();
    }
}

TEST_F(DayDetails, NoTooltipOutsideThePaintedCells)
{
    auto& cal = show(DateOf(1582, 10, 20));
    // The centre of column 4, row 5: x = 4*39+19 and y = 78+5*39+19. That cell is empty when
    // October 1582 is shown.
    const QPoint emptyCell(4 * 39 + 19, 78 + 5 * 39 + 19);
    // An empty cell, the title, the week-day header and the strip right of the grid.
    for (const QPoint at : {emptyCell, QPoint(100, 10), QPoint(100, 50), QPoint(276, 200)})
        EXPECT_TRUE(toolTipAt(at).isEmpty()) << at.x() << ',' << at.y();
    // 10 October 1582 is not painted in any cell.
    EXPECT_EQ(cal.CellRectOf(DateOf(1582, 10, 10)), QRect());
}

TEST_F(DayDetails, ScreenReadersGetTheNameAndTheSelectedDayInFull)
{
    auto& cal = show(DateOf(2019, 3, 20));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&cal);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("月历"));
    EXPECT_EQ(
        accessible->text(QAccessible::Description), TCnMonthCalendar::DayDetailsText(DateOf(2019, 3, 20)));

    // The description follows the moved selection, which here lands on a term day.
    QTest::keyClick(&cal, Qt::Key_Right);
    const QString described = accessible->text(QAccessible::Description);
    EXPECT_EQ(described, TCnMonthCalendar::DayDetailsText(DateOf(2019, 3, 21)));
    EXPECT_TRUE(described.contains(QStringLiteral("春分")));
}

} // namespace
