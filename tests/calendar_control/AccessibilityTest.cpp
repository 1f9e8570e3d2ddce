// The calendar as a screen reader sees it through Qt's accessibility
// interfaces: a table of named day cells under the week days' names, the
// navigation labels as buttons, and the events that tell of a moved day.
#include "AccessibleEvents.h"
#include "CalendarFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

namespace {

// Helpers over the fixture's calendar; each goes through the calendar's accessible interface at
// the time of the call, so it sees the month now shown.
class Accessibility : public CalendarTest
{
protected:
    QAccessibleInterface* table() const { return QAccessible::queryAccessibleInterface(calendar.get()); }
    QAccessibleInterface* cell(int row, int column) const
    {
        // Rows count days only: row 0 holds the first week, and the week-day names are header
        // cells.
        return table()->tableInterface()->cellAt(row, column);
    }
    QString cellName(int row, int column) const { return cell(row, column)->text(QAccessible::Name); }
    QStringList namesOf(QAccessible::Event type) const { return events.namesOf(type); }

    // Gathers the accessibility events that namesOf reads; tests clear it just before the step
    // under check.
    AccessibleEvents events;
};

TEST_F(Accessibility, TheCalendarIsATableOfSixWeeksUnderTheWeekDays)
{
    show(DateOf(2026, 12, 17, 9));
    QAccessibleInterface* calendarInterface = table();
    ASSERT_NE(calendarInterface, nullptr);
    EXPECT_EQ(calendarInterface->role(), QAccessible::Table);
    EXPECT_EQ(calendarInterface->text(QAccessible::Name), "月历");
    // The description begins with the selected day and its week day; startsWith leaves the rest
    // open.
    EXPECT_TRUE(calendarInterface->text(QAccessible::Description).startsWith("2026年12月17日 星期四"));
    QAccessibleTableInterface* grid = calendarInterface->tableInterface();
    ASSERT_NE(grid, nullptr);
    // Six weeks of seven days, 42 cells whatever the month.
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->caption()->text(QAccessible::Name), "2026年12月");

    const QStringList weekDays = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(grid->columnDescription(column), weekDays[column]);
        // The first and last rows both lead to the same single header cell for their column.
        for (int row : {0, 5}) {
            const QList<QAccessibleInterface*> headers
                = cell(row, column)->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(headers.size(), 1);
            EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
            EXPECT_EQ(headers[0]->text(QAccessible::Name), weekDays[column]);
        }
    }

    // Every child knows its place, and each cell its row and column.
    for (int index = 0; index < calendarInterface->childCount(); ++index) {
        QAccessibleInterface* child = calendarInterface->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(calendarInterface->indexOfChild(child), index);
        EXPECT_EQ(child->parent(), calendarInterface) << index;
    }
    // The grid starts on Sunday 29 November, so the 17th is position 18 = 2*7 + 4.
    QAccessibleTableCellInterface* seventeenth = cell(2, 4)->tableCellInterface();
    EXPECT_EQ(seventeenth->rowIndex(), 2);
    EXPECT_EQ(seventeenth->columnIndex(), 4);
    EXPECT_EQ(seventeenth->table(), calendarInterface);
}

TEST_F(Accessibility, CellsAreNamedByTheirDays)
{
    show(DateOf(2026, 12, 17, 9));
    // The December 2026 grid starts on Sunday, 29 November.
    const struct
    {
        int row, column;
        const char* name;
    } cases[] = {
        {0, 0, "11月29日 农历十月廿一"},
        {0, 2, "1日 农历十月廿三"},
        {2, 4, "17日 农历十一月初九 今天"},
        {2, 5, "18日 农历十一月初十"},
        {3, 2, "22日 农历十一月十四 冬至"},
        {5, 6, "1月9日 农历十二月初二"},
    };
    // Days of other months carry their month (11月29日 at position 0, 1月9日 at position 41); 22
    // December adds its solar term.
    for (const auto& c : cases)
        EXPECT_EQ(cellName(c.row, c.column), QString::fromUtf8(c.name)) << c.row << ',' << c.column;
    EXPECT_EQ(
        cell(2, 5)->text(QAccessible::Description), TCnMonthCalendar::DayDetailsText(DateOf(2026, 12, 18)));

    // The selected day, and no other, is selected.
    QAccessibleTableInterface* grid = table()->tableInterface();
    // Exactly one cell is selected, the 17th.
    ASSERT_EQ(grid->selectedCells(), QList<QAccessibleInterface*>({cell(2, 4)}));
    EXPECT_TRUE(cell(2, 4)->state().selected);
    EXPECT_TRUE(cell(2, 4)->tableCellInterface()->isSelected());
    EXPECT_FALSE(cell(2, 5)->state().selected);
    EXPECT_TRUE(cell(2, 5)->state().selectable);
    // Focus follows the widget's focus, while the selection stays.
    calendar->clearFocus();
    EXPECT_FALSE(cell(2, 4)->state().focused) << "the calendar has no focus";
    EXPECT_EQ(table()->focusChild(), nullptr);
    calendar->setFocus();
    EXPECT_TRUE(cell(2, 4)->state().focused);
    EXPECT_EQ(table()->focusChild(), cell(2, 4));

    // Where a person points, the same cell.
    const QRect seventeenth = calendar->CellRectOf(DateOf(2026, 12, 17));
    // Accessible rects are in screen coordinates, so the widget's cell rect is mapped to global
    // first, and childAt takes a global point too.
    EXPECT_EQ(cell(2, 4)->rect(), QRect(calendar->mapToGlobal(seventeenth.topLeft()), seventeenth.size()));
    const QPoint centre = calendar->mapToGlobal(seventeenth.center());
    EXPECT_EQ(table()->childAt(centre.x(), centre.y()), cell(2, 4));
}

// October 1582 leaves out ten days, and the years end at 1 and 9999: such
// cells are empty, and nothing can be picked there.
TEST_F(Accessibility, EmptyCellsHaveNoNameAndCannotBePicked)
{
    const struct
    {
        TDate day;
        int firstEmpty, lastEmpty; // grid positions
        const char* why;
    } cases[] = {
        {DateOf(1582, 10, 4), 32, 41, "the ten removed days leave the grid's end empty"},
        {DateOf(1, 1, 1), 0, 5, "before the first day of year 1, a Saturday"},
        {DateOf(9999, 12, 31), 34, 41, "after the last day of year 9999, a Friday"},
    };
    for (const auto& c : cases) {
        show(c.day);
        // Position p sits at row p/7, column p%7; an empty cell has no name, is not selectable and
        // offers no action. For October 1582 the 4th is at 4 and the 15th at 5, so 10 November
        // reaches position 31 and 32 to 41 are left; 1 January of year 1 falls at 6; 31 December
        // 9999 at 33.
        for (int position = 0; position < 42; ++position) {
            QAccessibleInterface* day = cell(position / 7, position % 7);
            const bool empty = position >= c.firstEmpty && position <= c.lastEmpty;
            EXPECT_EQ(day->text(QAccessible::Name).isEmpty(), empty) << c.why << ": " << position;
            EXPECT_EQ(day->state().selectable, !empty) << c.why << ": " << position;
            EXPECT_EQ(day->actionInterface()->actionNames().isEmpty(), empty) << c.why << ": " << position;
        }
    }
    show(DateOf(1582, 10, 4));
    // Thursday the 4th is followed by Friday the 15th.
    EXPECT_EQ(cellName(0, 4), "4日 农历九月十八");
    EXPECT_EQ(cellName(0, 5), "15日 农历九月十九");
}

TEST_F(Accessibility, TheNavigationLabelsAreButtonsThatNeverTakeTheFocus)
{
    show(DateOf(2026, 12, 17, 9));
    const struct
    {
        QLabel* label;
        const char* name;
        TDate after;
    } cases[] = {
        {calendar->lblPrevYear, "上一年", DateOf(2025, 12, 17, 9)},
        {calendar->lblPrevMonth, "上一月", DateOf(2025, 11, 17, 9)},
        {calendar->lblNextMonth, "下一月", DateOf(2025, 12, 17, 9)},
        {calendar->lblNextYear, "下一年", DateOf(2026, 12, 17, 9)},
    };
    // The calendar's first five children are the navigation row, the four buttons around the
    // caption.
    const QStringList children = {"上一年", "上一月", "2026年12月", "下一月", "下一年"};
    for (int index = 0; index < children.size(); ++index)
        EXPECT_EQ(table()->child(index)->text(QAccessible::Name), children[index]) << index;
    // The presses build on each other: previous year gives 2025-12-17, previous month then
    // 2025-11-17, next month 2025-12-17, next year 2026-12-17.
    for (const auto& c : cases) {
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(c.label);
        EXPECT_EQ(button->role(), QAccessible::Button) << c.name;
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_FALSE(button->state().focusable) << c.name;
        ASSERT_EQ(button->actionInterface()->actionNames(),
            QStringList({QAccessibleActionInterface::pressAction()}));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The date is waited for, since it may change after doAction returns.
        EXPECT_TRUE(QTest::qWaitFor([&] { return calendar->Date() == c.after; }, 2000)) << c.name;
    }
}

TEST_F(Accessibility, PressingACellPicksItsDay)
{
    show(DateOf(2026, 12, 17, 9));
    // Row 3, column 2 is 22 December; both sides of the check go through WholeDay.
    cell(3, 2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return WholeDay(calendar->Date()) == WholeDay(DateOf(2026, 12, 22)); }, 2000));
    EXPECT_TRUE(cell(3, 2)->state().selected);
}

TEST_F(Accessibility, AKeyMovesTheSelectionAndTheFocusToTheNewDay)
{
    show(DateOf(2026, 12, 17, 9));
    calendar->setFocus();
    events.clear();
    // One day right: the old cell loses the selection, the new one gains it and the focus, and the
    // table reports a selection change within it.
    QTest::keyClick(calendar.get(), Qt::Key_Right);
    EXPECT_EQ(namesOf(QAccessible::SelectionRemove), QStringList({"17日 农历十一月初九 今天"}));
    EXPECT_EQ(namesOf(QAccessible::Selection), QStringList({"18日 农历十一月初十"}));
    EXPECT_EQ(namesOf(QAccessible::SelectionWithin), QStringList({"月历"}));
    EXPECT_EQ(namesOf(QAccessible::Focus), QStringList({"18日 农历十一月初十"}))
        << "the new day, once, nothing else";

    // A month away every cell tells its new name, and so does the caption.
    events.clear();
    QTest::keyClick(calendar.get(), Qt::Key_PageDown);
    const QStringList renamed = namesOf(QAccessible::NameChanged);
    EXPECT_TRUE(renamed.contains("2027年1月"));
    EXPECT_TRUE(renamed.contains("18日 农历十二月十一"));
    // The caption plus all 42 cells, since a month later every cell holds another day.
    EXPECT_EQ(renamed.size(), 1 + 42);
    EXPECT_EQ(namesOf(QAccessible::Focus), QStringList({"18日 农历十二月十一"}));
}

TEST_F(Accessibility, EnteringTheCalendarFocusesItsDay)
{
    show(DateOf(2026, 12, 17, 9));
    calendar->clearFocus();
    events.clear();
    calendar->setFocus();
    const QStringList calendarThenDay = {"月历", "17日 农历十一月初九 今天"};
    // Focus reaches the table and then its selected day, in that order; waited for, since the
    // second event may come later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return namesOf(QAccessible::Focus) == calendarThenDay; }, 2000))
        << namesOf(QAccessible::Focus).join(", ").toStdString();
}

TEST_F(Accessibility, ADayChangedElsewhereMovesTheSelectionButNotTheFocus)
{
    show(DateOf(2026, 12, 17, 9));
    calendar->clearFocus();
    events.clear();
    // A date set from code moves the selection, but with the calendar unfocused no focus event
    // follows.
    calendar->setDate(DateOf(2026, 12, 20));
    EXPECT_EQ(namesOf(QAccessible::Selection), QStringList({"20日 农历十一月十二"}));
    EXPECT_TRUE(namesOf(QAccessible::Focus).isEmpty());
}

TEST_F(Accessibility, AtMidnightTodaysNameMovesOn)
{
    // Only the clock moves across midnight, with the shown month and selected day unchanged.
    clock->set(DateOf(2026, 12, 17, 24 - 0.1 / 3600));
    show(DateOf(2026, 12, 10));
    events.clear();
    clock->set(DateOf(2026, 12, 18, 0.001));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellName(2, 5) == "18日 农历十一月初十 今天"; }, 3000));
    EXPECT_EQ(cellName(2, 4), "17日 农历十一月初九");
    // Exactly two names change: the 17th loses 今天 and the 18th gains it.
    EXPECT_EQ(
        namesOf(QAccessible::NameChanged), QStringList({"17日 农历十一月初九", "18日 农历十一月初十 今天"}));
}

} // namespace
