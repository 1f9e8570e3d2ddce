#include "CalendarText.h"

#include "DateArgument.h"
#include "chinese_calendar/CnCalendar.h"
#include "chinese_calendar/DayDetails.h"
#include "chinese_calendar/DayLabel.h"
#include "chinese_calendar/MonthGrid.h"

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

// The weeks of the calendar's own grid that hold a day of the month, its
// cells as the calendar places them; the other months' days stay blank.
std::string MonthGridText(int32_t year, int32_t month)
{
    constexpr int kColumns = MonthGrid::kDaysPerWeek;
    std::string text = centered(
        std::to_string(year) + "年" + std::to_string(month) + "月", kColumns * (kCellWidth + 1) - 1);
    text = withoutTrailingSpaces(text) + "\n";

    std::vector<std::string> header;
    for (Integer i = 0; i < kColumns; ++i)
        header.push_back(WeekDayName(i));
    text += gridLine(header);

    // No day is highlighted, and no today is marked.
    const MonthGrid grid = MonthGrid::of(year, month, 0, 0);
    for (int week = 0; week < MonthGrid::kWeeksShown; ++week) {
        std::vector<std::string> numbers(kColumns), labels(kColumns);
        bool holdsTheMonth = false;
        for (int column = 0; column < kColumns; ++column) {
            const std::optional<TDate> day = grid.dateAt(week * kColumns + column);
            int32_t dayYear = 0, dayMonth = 0, dayOfMonth = 0;
            if (!day || !DecodeDate(*day, dayYear, dayMonth, dayOfMonth) || dayYear != year
                || dayMonth != month)
                continue;
            holdsTheMonth = true;
            const auto cell = static_cast<size_t>(column);
            numbers[cell] = std::to_string(dayOfMonth);
            labels[cell] = DayLabel(*day, false); // the calendar's labels, without stem-branch days
        }
        if (holdsTheMonth)
            text += gridLine(numbers) + gridLine(labels);
    }
    return text;
}
