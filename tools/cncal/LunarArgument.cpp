/*
 * Reads and runs the --lunar command. IsLunarCommand decides whether the arguments belong here.
 * ParseLunarArguments checks the options and splits the one Y-M-D text into three decimal fields.
 * RunLunarCommand converts the date with FromLunar and prints the day through DayReport. Malformed
 * arguments give exit code 2 with the usage, and a well-formed date that the conversion rejects
 * gives 1.
 */
#include "LunarArgument.h"

#include "CalendarText.h"
#include "DateArgument.h"

#include <algorithm>

namespace {

constexpr int kNoSuchDate = 1;
constexpr int kUsageError = 2;

LunarArgument refuse(std::string message)
{
    LunarArgument result;
    result.error = std::move(message);
    return result;
}

} // namespace

// Either option alone sends all arguments here, so "cncal 2024-02 --leap" is refused by
// ParseLunarArguments rather than read as a month.
bool IsLunarCommand(const std::vector<std::string_view>& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(),
        [](std::string_view argument) { return argument == "--lunar" || argument == "--leap"; });
}

LunarArgument ParseLunarArguments(const std::vector<std::string_view>& arguments)
{
    bool lunarOption = false;
    bool leap = false;
    std::vector<std::string_view> dates;
    for (const std::string_view argument : arguments) {
        // A repeated --lunar or --leap falls through to the "--" branch and is refused.
        if (argument == "--lunar" && !lunarOption)
            lunarOption = true;
        else if (argument == "--leap" && !leap)
            leap = true;
        else if (argument.starts_with("--"))
            return refuse("--lunar takes a lunar date and --leap, not \"" + std::string(argument) + "\"");
        else
            dates.push_back(argument);
    }
    // Reached when only --leap was given.
    if (!lunarOption)
        return refuse("--leap goes with --lunar Y-M-D");
    if (dates.size() != 1)
        return refuse("--lunar takes one lunar date Y-M-D");
    const std::string_view text = dates.front();
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    const size_t first = text.find('-');
    const size_t second = first == std::string_view::npos ? first : text.find('-', first + 1);
    // Exactly two dashes are needed, so "2024-8" and "2024-8-15-1" are refused. If first is npos,
    // second stays npos.
    if (second == std::string_view::npos || text.find('-', second + 1) != std::string_view::npos)
        return refuse(quoted + " is not a lunar date: expected Y-M-D (year, month, day)");
    const int32_t year = ReadDecimalField(text.substr(0, first), 9);
    // For "2024-8-15", first is 4 and second is 6, giving "2024", "8" and "15".
    const int32_t month = ReadDecimalField(text.substr(first + 1, second - first - 1), 2);
    const int32_t day = ReadDecimalField(text.substr(second + 1), 2);
    if (year < 0 || month < 0 || day < 0)
        return refuse(quoted + " is not a lunar date: expected Y-M-D (year, month, day)");
    LunarArgument result;
    result.ok = true;
    // The leap flag comes only from the option; whether that month has a leap month is left to
    // FromLunar.
    result.lunar = {year, month, day, leap};
    return result;
}

int RunLunarCommand(const std::vector<std::string_view>& arguments, std::string_view usage, std::ostream& out,
    std::ostream& errors)
{
    const LunarArgument argument = ParseLunarArguments(arguments);
    if (!argument.ok) {
        errors << "cncal: " << argument.error << '\n' << usage;
        return kUsageError;
    }
    const CnCalendar::TCnLunarDate& lunar = argument.lunar;
    const CnCalendar::TCnLunarDay day = CnCalendar::FromLunar(lunar);
    if (day.Problem != CnCalendar::LunarDayProblem::None) {
        errors << "cncal: lunar " << lunar.Year << '-' << lunar.Month << '-' << lunar.Day
               << (lunar.IsLeap ? " (leap)" : "") << ": " << CnCalendar::LunarDayProblemText(lunar, day)
               << '\n';
        return kNoSuchDate;
    }
    out << DayReport(day.Value);
    return 0;
}
