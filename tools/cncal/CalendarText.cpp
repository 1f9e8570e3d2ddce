#include "CalendarText.h"

#include "DateArgument.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/DayDetails.h"
#include "chinese_calendar/DayLabel.h"

#include <vector>

using namespace CnCalendar;

namespace {

// Wide enough for the longest label, a leap month such as 闰十一月.
constexpr int kCellWidth = 8;
constexpr std::string_view kCellGap = " ";

std::string centered(std::string_view text, int width)
{
    const int padding = width - DisplayWidth(text);
    if (padding <= 0)
        return std::string(text);
    const int left = padding / 2;
    return std::string(static_cast<size_t>(left), ' ') + std::string(text)
        + std::string(static_cast<size_t>(padding - left), ' ');
}

std::string withoutTrailingSpaces(std::string line)
{
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// One line of seven cells; an empty cell is blank.
std::string gridLine(const std::vector<std::string>& cells)
{
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += kCellGap;
        line += centered(cells[i], kCellWidth);
    }
    return withoutTrailingSpaces(line) + "\n";
}

} // namespace

int DisplayWidth(std::string_view text)
{
    int width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            width += 1;
        else if ((byte & 0xC0) != 0x80) // the first byte of a multi-byte character
            width += 2;
    }
    return width;
}

std::string DayReport(TDate day)
{
    std::string report;
    for (const std::string& line : DayDetailLines(day))
        report += line + "\n";
    return report;
}

// Day 1 stands in the column of its week day; the days after it follow
// without a break, except that October 1582 goes on from the 4th to the 15th.
std::string MonthGrid(int32_t year, int32_t month)
{
    std::string grid
        = centered(std::to_string(year) + "年" + std::to_string(month) + "月", 7 * kCellWidth + 6);
    grid = withoutTrailingSpaces(grid) + "\n";

    std::vector<std::string> header;
    for (Integer i = 0; i < 7; ++i)
        header.push_back(WeekDayName(i));
    grid += gridLine(header);

    std::vector<std::string> numbers(7), labels(7);
    size_t column = static_cast<size_t>(WeekDayOf(EncodeDate(year, month, 1)));
    const auto flushWeek = [&] {
        grid += gridLine(numbers);
        grid += gridLine(labels);
        numbers.assign(7, {});
        labels.assign(7, {});
        column = 0;
    };
    const int32_t days = GregorianDaysInMonth(year, month);
    for (int32_t d = 1; d <= days; ++d) {
        if (IsReformGap(year, month, d))
            continue;
        const TDate day = EncodeDate(year, month, d);
        numbers[column] = std::to_string(d);
        labels[column] = DayLabel(day, false); // the calendar's labels, without stem-branch days
        if (++column == 7)
            flushWeek();
    }
    if (column > 0)
        flushWeek();
    return grid;
}
