// What the calendar shows, read off grabbed pictures.
#include "CalendarFixture.h"

#include <QPainter>

namespace {

// Fixture whose helpers cut the bottom style's bands out of a 39-pixel cell and draw what a label
// band should look like, so that the tests can compare grabbed pixels with expected pixels
// exactly.
class Painting : public CalendarTest
{
protected:
    QColor back() const { return colour(calendar->Color()); }
    // The number band is the cell's top 21 rows and the label band the 14 rows after it (rows 21
    // to 34), so the last 4 rows of a 39-pixel cell belong to neither band.
    QRect numberBand(const QRect& cell) const { return QRect(cell.left(), cell.top(), 39, 21); }
    QRect labelBand(const QRect& cell) const { return QRect(cell.left(), cell.top() + 21, 39, 14); }

    // The label band as it looks with text drawn centred at its top in the
    // label font and the given colour.
    QImage expectedLabel(const QString& text, const QColor& ink) const
    {
        QImage image(39, 14, QImage::Format_RGB32);
        image.fill(back());
        QPainter painter(&image);
        QFont font = calendar->font();
        font.setPointSize(calendar->Geometry().lunarDaySize);
        painter.setFont(font);
        painter.setPen(ink);
        const QFontMetrics metrics = painter.fontMetrics();
        // The x offset centres the text's advance in the 39-pixel width, rounding down: a 24-pixel
        // advance starts at column 7. Putting the baseline at the ascent makes the text's top the
        // band's top row.
        painter.drawText((39 - metrics.horizontalAdvance(text)) / 2, metrics.ascent(), text);
        return image;
    }
    QImage labelOf(const QImage& image, TDate date) const
    {
        // The grabbed counterpart of expectedLabel: the label band of the date's cell, copied out
        // of a picture of the whole control.
        return image.copy(labelBand(calendar->CellRectOf(date)));
    }
};

// 24 February 2019 is a Sunday and 6 April a Saturday, yet both must use the trailing colour and
// not the weekend colour. More than ten pixels of a colour is taken as text drawn in it.
TEST_F(Painting, TrailingDaysOfBothNeighbouringMonthsInTheirOwnColour)
{
    auto& cal = show(DateOf(2019, 3, 29));
    const QImage image = picture();
    const QColor trailing = colour(cal.CalColors()->TrailingTextColor());
    const QColor weekend = colour(cal.CalColors()->SundayColor());
    for (const TDate day : {DateOf(2019, 2, 24), DateOf(2019, 2, 28), DateOf(2019, 4, 6)}) {
        const QRect cell = cal.GetDateRect(day);
        EXPECT_GT(countInk(image, cell, trailing, back()), 10);
        EXPECT_EQ(countInk(image, cell, weekend, back()), 0) << "also on Sundays and Saturdays";
    }
    // 3 March is a Sunday inside the month, so it gets the weekend colour and none of the trailing
    // colour; 4 March, a Monday, gets the plain text colour.
    EXPECT_GT(countInk(image, cal.GetDateRect(DateOf(2019, 3, 3)), weekend, back()), 10);
    EXPECT_EQ(countInk(image, cal.GetDateRect(DateOf(2019, 3, 3)), trailing, back()), 0);
    EXPECT_GT(
        countInk(image, cal.GetDateRect(DateOf(2019, 3, 4)), colour(cal.CalColors()->TextColor()), back()),
        10);
}

TEST_F(Painting, HighlightTodayOutlineAndFocusRectangle)
{
    clock.reset();
    // The clock is fixed at 15 March 10:00 so that today and the selected 29th fall in different
    // cells.
    clock = std::make_unique<FixedClock>(DateOf(2019, 3, 15, 10));
    auto& cal = show(DateOf(2019, 3, 29, 10));
    // Without the focus the first picture must show no focus rectangle; settle lets the repaint
    // happen before the grab.
    cal.clearFocus();
    settle();
    const QColor red(255, 0, 0);
    const QColor selected = colour(cal.CalColors()->DaySelectColor());
    const QColor selectedText = colour(cal.CalColors()->DaySelectTextColor());
    const QRect today = cal.GetDateRect(DateOf(2019, 3, 15));
    const QRect chosen = cal.GetDateRect(DateOf(2019, 3, 29));

    QImage image = picture();
    // A 1-pixel outline of a 39x39 cell has two full rows of 39 pixels and two columns of 37
    // pixels between them: 78 + 74 = 152 pixels.
    const int edge = 2 * 39 + 2 * 37;
    EXPECT_EQ(countPixels(image, today, red), edge) << "a 1-pixel red outline along the cell's edges";
    EXPECT_EQ(image.pixelColor(today.center()), back());
    EXPECT_EQ(image.pixelColor(chosen.topLeft()), selected);
    // The 2-pixel inset minus the 3-pixel inset leaves a single 1-pixel ring, which is where the
    // focus rectangle runs; the day number lies further inside and cancels out.
    EXPECT_EQ(countPixels(image, chosen.adjusted(2, 2, -2, -2), selectedText)
            - countPixels(image, chosen.adjusted(3, 3, -3, -3), selectedText),
        0)
        << "no focus rectangle without the focus";

    cal.setFocus();
    ASSERT_TRUE(waitForPaint());
    image = picture();
    EXPECT_GT(countPixels(image, chosen.adjusted(2, 2, -2, -2), selectedText)
            - countPixels(image, chosen.adjusted(3, 3, -3, -3), selectedText),
        40)
        << "a dotted rectangle 2 pixels inside the cell";

    // Selecting today makes the fill and the outline meet in one cell: the outline's count must
    // stay the same, and the pixel just inside it has the selection colour.
    cal.setDate(DateOf(2019, 3, 15, 10));
    ASSERT_TRUE(waitForPaint());
    image = picture();
    EXPECT_EQ(countPixels(image, today, red), edge) << "the outline stays on the highlighted today";
    EXPECT_EQ(image.pixelColor(today.topLeft() + QPoint(1, 1)), selected);
}

TEST_F(Painting, October1582LeavesOutTheTenDaysOfTheReform)
{
    auto& cal = show(DateOf(1582, 10, 20));
    QImage october = picture();
    // 15 October stands in the Friday column, right after 4 October.
    EXPECT_EQ(cal.CellRectOf(DateOf(1582, 10, 15)), QRect(5 * 39, 78, 39, 39));
    EXPECT_EQ(cal.CellRectOf(DateOf(1582, 10, 4)), QRect(4 * 39, 78, 39, 39));
    // Cell position p maps to column p % 7 and row p / 7 below the 78-pixel header: cell 31 is
    // column 3 of row 4.
    EXPECT_EQ(cal.CellRectOf(DateOf(1582, 11, 10)), QRect(3 * 39, 78 + 4 * 39, 39, 39)) << "cell 31";
    EXPECT_TRUE(cal.CellRectOf(DateOf(1582, 10, 10)).isEmpty());
    // The ten days the reform leaves out show up as the grid's last ten cells, 32 to 41, and these
    // must carry no ink.
    for (int position = 32; position < 42; ++position) {
        const QRect cell(position % 7 * 39, 78 + position / 7 * 39, 39, 39);
        EXPECT_TRUE(inkBox(october, cell, back()).isEmpty()) << "cell " << position << " stays empty";
    }
    // What the 15th's cell shows as its number: the same as 15 March 2019,
    // also a Friday of its month.
    const QImage fifteen = october.copy(numberBand(QRect(5 * 39, 78, 39, 39)));
    // The 2019 picture is compared band to band, so the 1582 grid must draw its 15th with the same
    // glyphs in the same place.
    show(DateOf(2019, 3, 29));
    EXPECT_EQ(picture().copy(numberBand(calendar->GetDateRect(DateOf(2019, 3, 15)))), fifteen);

    auto& september = show(DateOf(1582, 9, 10));
    const QImage image = picture();
    EXPECT_EQ(september.CellRectOf(DateOf(1582, 10, 4)), QRect(4 * 39, 78 + 5 * 39, 39, 39)) << "cell 39";
    // In September's grid, the cells after 4 October are the last two cells, 40 and 41. They stay
    // empty rather than showing the 15th and 16th.
    for (int position : {40, 41})
        EXPECT_TRUE(inkBox(image, QRect(position % 7 * 39, 78 + 5 * 39, 39, 39), back()).isEmpty());
}

TEST_F(Painting, TheEndsOfTheRangeLeaveCellsOutsideItEmpty)
{
    struct Case
    {
        TDate date;
        int firstEmpty, lastEmpty;
    };
    // 1 January of year 1 falls on a Saturday of the Julian week: six cells
    // before it; 31 December 9999 is a Friday: eight cells after it.
    for (const Case c : {Case {DateOf(1, 1, 1), 0, 5}, Case {DateOf(9999, 12, 31), 34, 41}}) {
        // Each case shows its end of the range and checks every cell from firstEmpty to lastEmpty
        // for no ink at all.
        show(c.date);
        const QImage image = picture();
        for (int position = c.firstEmpty; position <= c.lastEmpty; ++position)
            EXPECT_TRUE(
                inkBox(image, QRect(position % 7 * 39, 78 + position / 7 * 39, 39, 39), back()).isEmpty())
                << "cell " << position;
    }
}

TEST_F(Painting, LabelPriorityTermThenStemBranchThenLunarMonthOrDay)
{
    auto& cal = show(DateOf(2019, 3, 29));
    const QColor text = colour(cal.CalColors()->TextColor());
    QImage image = picture();
    struct Case
    {
        TDate date;
        const char* label;
        const char* why;
    };
    const Case cases[] = {
        {DateOf(2019, 3, 21), "春分", "a solar term wins"},
        {DateOf(2019, 3, 7), "二月", "the first day of a lunar month shows the month"},
        {DateOf(2019, 3, 12), "初六", "other days show the lunar day"},
    };
    // Each label is matched pixel for pixel against text drawn by expectedLabel, so any change in
    // font size, colour or centring also fails the test.
    for (const Case& c : cases)
        EXPECT_EQ(labelOf(image, c.date), expectedLabel(QString::fromUtf8(c.label), text)) << c.why;

    // With the stem-branch names on, a solar term still comes first; other days show the day's
    // name from GetGanZhi, and the title switches to the stem-branch year and month.
    cal.setShowGanZhi(true);
    ASSERT_TRUE(waitForPaint());
    image = picture();
    EXPECT_EQ(labelOf(image, DateOf(2019, 3, 21)), expectedLabel(QStringLiteral("春分"), text));
    const QString dayName
        = QString::fromStdString(CnCalendar::GanZhiName(cal.GetGanZhi(DateOf(2019, 3, 12)).Day));
    EXPECT_EQ(labelOf(image, DateOf(2019, 3, 12)), expectedLabel(dayName, text)) << "the stem-branch day";
    EXPECT_EQ(cal.TitleText(), QStringLiteral("己亥(猪)年丁卯月"));
}

TEST_F(Painting, LeapMonthFirstDayAndYearsWithoutLunarDates)
{
    show(DateOf(2023, 3, 25));
    const QColor text = colour(calendar->CalColors()->TextColor());
    EXPECT_EQ(labelOf(picture(), DateOf(2023, 3, 22)), expectedLabel(QStringLiteral("闰二月"), text));

    // Beyond 2800 there is no lunar date, but terms still show.
    show(DateOf(2900, 3, 10));
    const QImage image = picture();
    int terms = 0;
    for (int day = 1; day <= 31; ++day) {
        if (day == 10)
            continue; // the highlighted day
        const TDate date = DateOf(2900, 3, day);
        // A non-empty GetJieQi marks a term day. The label band must have ink exactly on those
        // days and be blank on every other day.
        const bool term = !calendar->GetJieQi(date).isEmpty();
        terms += term;
        EXPECT_EQ(inkBox(image, labelBand(calendar->CellRectOf(date)), back()).isEmpty(), !term) << day;
    }
    // The loop skips the 10th, so exactly two term days are expected among the other days of March
    // 2900.
    EXPECT_EQ(terms, 2);
}

TEST_F(Painting, WeekDayHeaderIsTheSameInEveryMonthOnEveryDay)
{
    // The header is sized by the names it draws, whatever the selected day's
    // week day and however the locale names it.
    show(DateOf(2019, 3, 29));
    // The header is grabbed once from March 2019, and every later date must give a pixel-identical
    // header.
    const QImage header = picture().copy(calendar->Geometry().weekRect);
    // March 1500 starts on a Julian Thursday, which no longer shifts the names.
    for (const TDate date : {DateOf(2019, 3, 27), DateOf(2019, 3, 28), DateOf(1500, 3, 2),
             DateOf(1582, 10, 22), DateOf(9999, 12, 31), DateOf(2026, 12, 17)}) {
        show(date);
        EXPECT_EQ(picture().copy(calendar->Geometry().weekRect), header) << date;
    }
}

TEST_F(Painting, LabelsWiderThanTheirCellShrinkToFitInsideIt)
{
    const TDate leapEleventh = DateOf(2033, 12, 22); // 闰十一月, four characters
    // Each style is shown afresh and the 5th is selected, so none of the checked days carries the
    // selection fill.
    for (const TCnCalStyle style : {csBottom, csRight}) {
        auto& cal = show(leapEleventh);
        cal.setCalStyle(style);
        cal.setDate(DateOf(2033, 12, 5));
        ASSERT_TRUE(waitForPaint());
        const QImage image = picture();
        // Shrunk, not cut: the label's ink keeps clear of the cell's sides.
        for (const TDate day : {leapEleventh, DateOf(2033, 12, 21), DateOf(2033, 12, 30)}) {
            const QRect cell = cal.GetDateRect(day);
            // In the right style the label is taken to be the 13 columns right of column 26,
            // spanning the full cell height.
            const QRect label
                = style == csBottom ? labelBand(cell) : QRect(cell.left() + 26, cell.top(), 13, 39);
            const QRect ink = inkBox(image, label, back());
            EXPECT_FALSE(ink.isEmpty()) << "style " << style << ", day " << day;
            EXPECT_GT(ink.left(), cell.left()) << "style " << style << ", day " << day;
            // Right of the number the label may end on the cell's last column.
            EXPECT_LT(ink.right(), cell.right() + (style == csRight)) << "style " << style << ", day " << day;
        }
        if (style == csRight) {
            // Two lines of two characters: ink above and below the middle,
            // right of the number.
            const QRect cell = cal.GetDateRect(leapEleventh);
            const QRect right(cell.left() + 26, cell.top(), 13, 39);
            EXPECT_FALSE(inkBox(image, QRect(right.left(), right.top(), 13, 19), back()).isEmpty());
            EXPECT_FALSE(inkBox(image, QRect(right.left(), right.top() + 20, 13, 19), back()).isEmpty());
        }
    }
}

TEST_F(Painting, NoneStyleDrawsOnlyTheCentredNumber)
{
    auto& cal = show(DateOf(2019, 3, 29));
    // With no label there is no band: the number's ink box must be centred in the whole cell,
    // within 3 pixels both ways.
    cal.setCalStyle(csNone);
    ASSERT_TRUE(waitForPaint());
    const QImage image = picture();
    const QRect cell = cal.GetDateRect(DateOf(2019, 3, 21)); // 春分 in the other styles
    const QRect ink = inkBox(image, cell, back());
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_LE(std::abs(ink.center().y() - cell.center().y()), 3);
    EXPECT_LE(std::abs(ink.center().x() - cell.center().x()), 3);
}

} // namespace
