// The colour set: initial values, Assign, and the repaint of each setter.
#include "CalendarFixture.h"

#include <QLabel>
#include <QTest>
#include <type_traits>

namespace {

// A copy would repaint the calendar of the original; colours go by Assign.
static_assert(!std::is_copy_constructible_v<TCnCalColors>);
static_assert(!std::is_copy_assignable_v<TCnCalColors>);
// The labels stay the control's own: nothing outside can put others in their place.
static_assert(std::is_const_v<decltype(TCnMonthCalendar::lblPrevMonth)>);
static_assert(std::is_const_v<decltype(TCnMonthCalendar::lblNextMonth)>);
static_assert(std::is_const_v<decltype(TCnMonthCalendar::lblPrevYear)>);
static_assert(std::is_const_v<decltype(TCnMonthCalendar::lblNextYear)>);

// Built with nullptr, so only the stored values are checked and no widget takes part.
TEST(CalColors, StartWithTheSystemAndFixedColours)
{
    TCnCalColors colors(nullptr);
    // Indexed as GetColor numbers the set; the table has one entry for each of the ten indices.
    const TColor expected[] = {clWindow, clWindowText, clActiveCaption, clWhite, clInactiveCaptionText, clRed,
        clMaroon, clActiveCaption, clActiveCaption, clWhite};
    for (int i = 0; i < TCnCalColors::ColorCount; ++i)
        EXPECT_EQ(colors.GetColor(i), expected[i]) << i;
}

// Index i gets red i, so a copy that shifts or skips an index shows as a mismatch.
TEST(CalColors, AssignCopiesAllTenAndNothingFromNone)
{
    TCnCalColors source(nullptr);
    for (int i = 0; i < TCnCalColors::ColorCount; ++i)
        source.SetColor(i, RGBColor(uint8_t(i), 1, 2));
    TCnCalColors target(nullptr);
    target.Assign(&source);
    for (int i = 0; i < TCnCalColors::ColorCount; ++i)
        EXPECT_EQ(target.GetColor(i), RGBColor(uint8_t(i), 1, 2)) << i;
    // Assigning nothing must leave every value as copied; index 9, the last, stands for them all.
    target.Assign(nullptr);
    EXPECT_EQ(target.GetColor(9), RGBColor(9, 1, 2));
}

using CalendarColors = CalendarTest;

// Writing back the value already held still has to repaint the whole client area for each of the
// ten indices.
TEST_F(CalendarColors, EverySetterRepaintsTheShownCalendarEvenWithTheSameValue)
{
    auto& cal = show(DateOf(2019, 3, 29));
    for (int i = 0; i < TCnCalColors::ColorCount; ++i) {
        cal.CalColors()->SetColor(i, cal.CalColors()->GetColor(i));
        ASSERT_TRUE(waitForPaint()) << "colour " << i;
        EXPECT_TRUE(cal.painted.contains(cal.rect())) << "colour " << i;
        // Clears the record so the next index is judged only on its own repaint.
        settle();
    }
}

TEST_F(CalendarColors, SundaysAndBackgroundFollowTheirSetters)
{
    auto& cal = show(DateOf(2019, 3, 29));
    // 10 March 2019 is a Sunday, since 1 March 2019 is a Friday.
    const QRect sunday = cal.GetDateRect(DateOf(2019, 3, 10));
    const QColor green(0, 200, 0);
    cal.CalColors()->setSundayColor(RGBColor(0, 200, 0));
    ASSERT_TRUE(waitForPaint());
    // The Sunday number must be drawn in green over the calendar's own background colour.
    EXPECT_GT(countInk(picture(), sunday, green, colour(cal.Color())), 10);

    const QColor purple(90, 0, 90);
    cal.CalColors()->setBackColor(RGBColor(90, 0, 90));
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    EXPECT_EQ(image.pixelColor(sunday.topLeft()), purple) << "day cells";
    // Inside the week-day row (y 39..77) and in the 6-pixel strip right of the 273-pixel grid,
    // away from any cell.
    EXPECT_EQ(image.pixelColor(1, 40), purple) << "week-day header";
    EXPECT_EQ(image.pixelColor(276, 200), purple) << "strip right of the grid";
}

TEST_F(CalendarColors, AssignedSetShowsAtTheNextRepaintWithTheOldBackground)
{
    auto& cal = show(DateOf(2019, 3, 29));
    TCnCalColors other(nullptr);
    other.setBackColor(RGBColor(0, 0, 120));
    other.setSundayColor(RGBColor(0, 200, 0));
    // The set is copied through Assign; the assertion on the next line reads the calendar's own
    // set, not other.
    cal.setCalColors(&other);
    EXPECT_EQ(cal.CalColors()->SundayColor(), RGBColor(0, 200, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(cal.paints, 0) << "Assign repaints nothing";
    // Forces the repaint that Assign did not ask for.
    cal.update();
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    EXPECT_GT(
        countInk(image, cal.GetDateRect(DateOf(2019, 3, 10)), QColor(0, 200, 0), QColor(66, 66, 66)), 10);
    EXPECT_EQ(image.pixelColor(cal.GetDateRect(DateOf(2019, 3, 11)).topLeft()), QColor(66, 66, 66))
        << "the background follows BackColor only when that is assigned";

    // Assigning the calendar's set to itself must keep its values.
    cal.setCalColors(cal.CalColors());
    EXPECT_EQ(cal.CalColors()->BackColor(), RGBColor(0, 0, 120));
}

TEST_F(CalendarColors, NavigationLabelsTakeTheTitleTextColourOfAnAssignedSet)
{
    auto& cal = show(DateOf(2019, 3, 29));
    cal.setShowMonthButton(true);
    cal.setShowYearButton(true);
    TCnCalColors other(nullptr);
    // The same title background as the calendar, so the green ink is measured against what is
    // painted behind the labels.
    other.setTitleBackColor(cal.CalColors()->TitleBackColor());
    other.setTitleTextColor(RGBColor(0, 255, 0));
    cal.setCalColors(&other);
    const QImage image = picture();
    const QColor title = colour(cal.CalColors()->TitleBackColor());
    // The labels are children of the calendar, so their geometry locates them in the calendar's
    // grab.
    for (QLabel* label : {cal.lblPrevYear, cal.lblPrevMonth, cal.lblNextMonth, cal.lblNextYear})
        EXPECT_GT(countInk(image, label->geometry(), QColor(0, 255, 0), title), 0)
            << label->text().toStdString();
}

TEST_F(CalendarColors, NavigationLabelsKeepTheirColourUnderAnApplicationStyleSheet)
{
    // A sheet like the program's, which styles the widgets it names.
    const QString before = qApp->styleSheet();
    // The rule names menus, tooltips and labels inside message boxes, not these labels; none of
    // its colour may reach them.
    qApp->setStyleSheet(QStringLiteral("QMenu, QToolTip, QMessageBox QLabel { color: #efe6d2; }"));
    auto& cal = show(DateOf(2019, 3, 29));
    cal.CalColors()->setTitleTextColor(RGBColor(0, 255, 0));
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    const QColor title = colour(cal.CalColors()->TitleBackColor());
    for (QLabel* label : {cal.lblPrevYear, cal.lblPrevMonth, cal.lblNextMonth, cal.lblNextYear}) {
        EXPECT_GT(countInk(image, label->geometry(), QColor(0, 255, 0), title), 0);
        EXPECT_EQ(countInk(image, label->geometry(), QColor(0xef, 0xe6, 0xd2), title), 0);
    }
    // The sheet is global to the application, so it is put back for the tests that follow.
    qApp->setStyleSheet(before);
}

} // namespace
