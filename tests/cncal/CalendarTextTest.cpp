/*
 * Tests the cncal text output: parsing date arguments, measuring display width, the day report and
 * the month grid. The grid tests rebuild the layout from the printed text. linesOf splits it into
 * lines, and cellsOf places each UTF-8 character of a line into one of seven 9-column cells by its
 * running display width. daysOf then pairs each line of day numbers with the label line beneath it
 * to record each day's week row, cell and label. The month tests compare those with WeekDayOf and
 * DayLabel, so position and content are checked without pinning the exact spacing.
 */
#include "CalendarText.h"
#include "DateArgument.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/DayDetails.h"
#include "chinese_calendar/DayLabel.h"

#include <array>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

using CnCalendar::WeekDayOf;

namespace {

// Each grid cell is 8 columns wide and followed by one blank column.
constexpr int kCellStride = 9;

// The texts of the seven cells of a grid line, read by display column.
std::array<std::string, 7> cellsOf(const std::string& line)
{
    // A cell collects only its non-space characters, so spaces inside a cell are lost; a day
    // number and its label are therefore read from separate lines.
    std::array<std::string, 7> cells;
    int column = 0;
    // Steps one UTF-8 sequence at a time, taking its length from the lead byte: 0xF0 and above is
    // four bytes, 0xE0 and above three, 0xC0 and above two, anything else one.
    for (size_t i = 0; i < line.size();) {
        size_t length = 1;
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0xF0)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC0)
            length = 2;
        const std::string character = line.substr(i, length);
        // The column advances by display width, so a CJK character counts two columns; "日" at
        // column 0 covers columns 0 and 1 of cell 0.
        const int width = DisplayWidth(character);
        if (character != " ") {
            // Cell 2 holds columns 18 to 25, and column 26 is its gap. A two-column character at
            // column 25 ends at 26, which is still cell 2 by the check below, but 25 % 9 + 2 = 9
            // fails the gap check.
            const int cell = column / kCellStride;
            // A character must not straddle two cells or the gap between them.
            EXPECT_EQ((column + width - 1) / kCellStride, cell) << line;
            EXPECT_LT(column % kCellStride + width, kCellStride) << line;
            // Text past the seventh cell would index beyond the array, so it is reported as a
            // failure and not stored.
            if (cell < 7)
                cells[static_cast<size_t>(cell)] += character;
            else
                ADD_FAILURE() << "past the seventh cell: " << line;
        }
        // Spaces advance the column too; the padding is what puts later characters in their cells.
        column += width;
        i += length;
    }
    return cells;
}

// getline drops each '\n', and a final newline yields no empty last line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Where each day of a grid stands (row pair, cell) and the label under it.
struct GridDay
{
    size_t week;
    size_t cell;
    std::string label;
};

std::vector<GridDay> daysOf(const std::string& grid)
{
    const std::vector<std::string> lines = linesOf(grid);
    std::vector<GridDay> days(32, GridDay {99, 99, "?"});
    // row + 1 < size stops before an unpaired last line.
    for (size_t row = 2; row + 1 < lines.size(); row += 2) {
        const auto numbers = cellsOf(lines[row]);
        const auto labels = cellsOf(lines[row + 1]);
        for (size_t cell = 0; cell < 7; ++cell) {
            // stoi reads the number cell, and at() throws for a day above 31 instead of writing
            // past the vector; the week is (row - 2) / 2, so row 2 is week 0 and row 4 is week 1.
            if (!numbers[cell].empty())
                days.at(static_cast<size_t>(std::stoi(numbers[cell]))) = {(row - 2) / 2, cell, labels[cell]};
        }
    }
    return days;
}

} // namespace

// Years from 1 to 9999 parse; the month form sets wholeMonth and leaves Day at 0. 1582-10-04 and
// 1582-10-15 are the days on either side of the reform gap, so both parse.
TEST(ParseDateArgument, AcceptsDaysAndMonthsOfYearsOneTo9999)
{
    const struct
    {
        const char* text;
        bool wholeMonth;
        int32_t y, m, d;
    } cases[] = {
        {"2024-02-10", false, 2024, 2, 10},
        {"2024-2-9", false, 2024, 2, 9},
        {"2024-02", true, 2024, 2, 0},
        {"0001-01-01", false, 1, 1, 1},
        {"9999-12-31", false, 9999, 12, 31},
        {"9999-12", true, 9999, 12, 0},
        {"2000-02-29", false, 2000, 2, 29},
        {"1582-10-04", false, 1582, 10, 4},
        {"1582-10-15", false, 1582, 10, 15},
        {"1582-10", true, 1582, 10, 0},
    };
    for (const auto& c : cases) {
        const DateArgument a = ParseDateArgument(c.text);
        EXPECT_TRUE(a.ok) << c.text << ": " << a.error;
        EXPECT_EQ(a.wholeMonth, c.wholeMonth) << c.text;
        EXPECT_EQ(a.Year, c.y) << c.text;
        EXPECT_EQ(a.Month, c.m) << c.text;
        EXPECT_EQ(a.Day, c.d) << c.text;
    }
}

// Only the presence of the reason in the error is checked. Malformed shapes, signs, a three-digit
// month and an overflowing year all give the shape message. The day range follows the month:
// February has 29 days in 2024 and 28 in 1900.
TEST(ParseDateArgument, RefusesWithAReason)
{
    const struct
    {
        const char* text;
        const char* reason;
    } cases[] = {
        {"abc", "expected YYYY-MM-DD or YYYY-MM"},
        {"", "expected YYYY-MM-DD or YYYY-MM"},
        {"2024", "expected YYYY-MM-DD or YYYY-MM"},
        {"2024-02-10-01", "expected YYYY-MM-DD or YYYY-MM"},
        {"2024-02-", "expected YYYY-MM-DD or YYYY-MM"},
        {"-2024-02", "expected YYYY-MM-DD or YYYY-MM"},
        {"2024-+2", "expected YYYY-MM-DD or YYYY-MM"},
        {"2024-002", "expected YYYY-MM-DD or YYYY-MM"},
        {"99999999999999999999-01", "expected YYYY-MM-DD or YYYY-MM"},
        {"2024-13", "month 13 is outside 1..12"},
        {"2024-00-01", "month 0 is outside 1..12"},
        {"2024-02-30", "day 30 is outside 1..29"},
        {"1900-02-29", "day 29 is outside 1..28"},
        {"2024-04-00", "day 0 is outside 1..30"},
        {"0000-01-01", "year 0 is outside 1..9999"},
        {"10000-01", "year 10000 is outside 1..9999"},
        {"1582-10-05", "dropped by the calendar reform"},
        {"1582-10-14", "dropped by the calendar reform"},
    };
    for (const auto& c : cases) {
        const DateArgument a = ParseDateArgument(c.text);
        EXPECT_FALSE(a.ok) << c.text;
        EXPECT_NE(a.error.find(c.reason), std::string::npos) << c.text << ": " << a.error;
    }
}

// Widths add up per character: "12 初一" is 1 + 1 + 1 + 2 + 2 = 7.
TEST(DisplayWidth, CjkCharactersTakeTwoColumns)
{
    EXPECT_EQ(DisplayWidth(""), 0);
    EXPECT_EQ(DisplayWidth("31"), 2);
    EXPECT_EQ(DisplayWidth("立春"), 4);
    EXPECT_EQ(DisplayWidth("闰十一月"), 8);
    EXPECT_EQ(DisplayWidth("12 初一"), 7);
}

// The day view prints the very lines of the calendar's tooltip.
TEST(DayReport, TheLinesOfTheDayInFull)
{
    // One day's full text is fixed here. For the other days, the report must equal DayDetailLines
    // with a newline after every line, the last one included.
    EXPECT_EQ(DayReport(EncodeDate(2024, 2, 10)),
        "2024年2月10日 星期六\n"
        "农历一月初一, 甲辰年 (龙)\n"
        "甲辰年 丙寅月 甲辰日\n"
        "春节\n");
    // The days include the last day before the 1582 gap and a day far past the others.
    for (const auto& [y, m, d] : {std::array {2024, 2, 4}, {2023, 3, 22}, {1582, 10, 4}, {3000, 1, 1}}) {
        const TDate day = EncodeDate(y, m, d);
        std::string joined;
        for (const std::string& line : CnCalendar::DayDetailLines(day))
            joined += line + "\n";
        EXPECT_EQ(DayReport(day), joined) << y << '-' << m << '-' << d;
    }
}

TEST(MonthGridText, TitleAndWeekDayHeader)
{
    const std::vector<std::string> lines = linesOf(MonthGridText(2024, 2));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("2024年2月"), std::string::npos) << lines[0];
    EXPECT_EQ(cellsOf(lines[1]), (std::array<std::string, 7> {"日", "一", "二", "三", "四", "五", "六"}));
}

// Every day stands in its week day's column with its own label beneath it.
TEST(MonthGridText, EveryDayInItsColumnWithItsLabel)
{
    // Years at both ends of the accepted range and some in between, with all twelve months of
    // each.
    for (const int32_t year : {1, 1900, 2024, 2800, 3000, 9999}) {
        for (int32_t month = 1; month <= 12; ++month) {
            const std::string grid = MonthGridText(year, month);
            const std::vector<GridDay> days = daysOf(grid);
            // The first day's cell fixes the layout: day d sits at position firstCell + d - 1
            // counted from the top-left. For example, if day 1 is in cell 4, day 4 is at position
            // 7, which is week 1, cell 0.
            const size_t firstCell = days[1].cell;
            for (int32_t d = 1; d <= GregorianDaysInMonth(year, month); ++d) {
                const TDate value = EncodeDate(year, month, d);
                const GridDay& day = days[static_cast<size_t>(d)];
                const size_t position = firstCell + static_cast<size_t>(d - 1);
                // Because the header starts at cell 0 with 日, the day's cell must equal WeekDayOf.
                EXPECT_EQ(day.cell, static_cast<size_t>(WeekDayOf(value)))
                    << year << '-' << month << '-' << d;
                EXPECT_EQ(day.week, position / 7) << year << '-' << month << '-' << d;
                // DayLabel with false gives the label the grid must print; the whole grid is shown
                // on failure.
                EXPECT_EQ(day.label, CnCalendar::DayLabel(value, false))
                    << year << '-' << month << '-' << d << '\n'
                    << grid;
            }
        }
    }
}

// Days 5 to 14 are dropped by the reform. The 15th follows the 4th in the next cell of the same
// week row, and the dropped days keep daysOf's 99 marker.
TEST(MonthGridText, October1582GoesOnFromThe4thToThe15th)
{
    const std::string grid = MonthGridText(1582, 10);
    const std::vector<GridDay> days = daysOf(grid);
    EXPECT_EQ(days[4].cell, 4u) << grid; // Thursday
    EXPECT_EQ(days[15].cell, 5u) << grid; // Friday
    EXPECT_EQ(days[15].week, days[4].week) << grid;
    for (size_t d = 5; d <= 14; ++d)
        EXPECT_EQ(days[d].cell, 99u) << d << '\n' << grid;
}
