/*
 * Turns the command-line text into a DateArgument by splitting it at dashes into two or three
 * fields, reading each as a bounded run of decimal digits, then checking the year range, the month
 * and the day against the Gregorian month length and the 1582 reform gap. Each refusal returns a
 * DateArgument with ok false and a message that quotes the text. ReadDecimalField is shared with
 * the lunar parser.
 */
#include "DateArgument.h"

#include "chinese_calendar/CnCalendar.h"
#include "platform/TDate.h"

#include <vector>

namespace {

// Every dash starts a new field, so "2024--10" gives three fields with an empty middle one;
// ReadDecimalField later refuses that empty field.
std::vector<std::string_view> splitAtDashes(std::string_view text)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t dash = text.find('-', start);
        // When no dash is left, dash is npos and substr clamps the count, so this takes the rest
        // of the text.
        fields.push_back(text.substr(start, dash - start));
        if (dash == std::string_view::npos)
            return fields;
        start = dash + 1;
    }
}

DateArgument refuse(std::string message)
{
    DateArgument result;
    result.error = std::move(message);
    return result;
}

} // namespace

DateArgument ParseDateArgument(std::string_view text)
{
    // Built in steps: GCC 12 at -O3 gives a false -Wrestrict warning for a
    // literal plus a temporary string (GCC bug 105651).
    std::string quoted = "\"";
    quoted.append(text).append("\"");
    const std::vector<std::string_view> fields = splitAtDashes(text);
    // "2024" gives one field and "1-2-3-4" gives four.
    if (fields.size() < 2 || fields.size() > 3)
        return refuse(quoted + " is not a date: expected YYYY-MM-DD or YYYY-MM");
    // Nine digits at most keep the year below 10^9, within int32_t, before the range check below.
    const int32_t year = ReadDecimalField(fields[0], 9);
    const int32_t month = ReadDecimalField(fields[1], 2);
    // A month argument gets day 0, which passes the negative test.
    const int32_t day = fields.size() == 3 ? ReadDecimalField(fields[2], 2) : 0;
    if (year < 0 || month < 0 || day < 0)
        return refuse(quoted + " is not a date: expected YYYY-MM-DD or YYYY-MM");
    if (year < kFirstDateYear || year > kLastDateYear)
        return refuse(quoted + ": year " + std::to_string(year) + " is outside "
            + std::to_string(kFirstDateYear) + ".." + std::to_string(kLastDateYear));
    if (month < 1 || month > 12)
        return refuse(quoted + ": month " + std::to_string(month) + " is outside 1..12");

    DateArgument result;
    result.Year = year;
    result.Month = month;
    if (fields.size() == 2) {
        result.ok = true;
        result.wholeMonth = true;
        return result;
    }
    // For example, 2024-02 has 29 days, so "2024-02-30" is refused here.
    const int32_t days = GregorianDaysInMonth(year, month);
    if (day < 1 || day > days)
        return refuse(quoted + ": day " + std::to_string(day) + " is outside 1.." + std::to_string(days)
            + " for that month");
    if (CnCalendar::IsReformGap(year, month, day))
        return refuse(quoted + ": 5..14 October 1582 were dropped by the calendar reform");
    result.Day = day;
    result.ok = true;
    return result;
}

// With maxDigits 9 the largest value is 999999999, which fits int32_t. Signs and spaces count as
// non-digits and give -1.
int32_t ReadDecimalField(std::string_view field, size_t maxDigits)
{
    if (field.empty() || field.size() > maxDigits)
        return -1;
    int32_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}
