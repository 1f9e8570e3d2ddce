// The lunar months of two almanac libraries, lunar-javascript (L) and
// date-chinese (D), as tools/almanac-dump wrote them into
// tests/chinese_calendar/data/almanac-months.txt: read back into the lunar
// date of every day they cover. Test data only; the libraries are oracles.
#pragma once

#include "chinese_calendar/CnCalendar.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace almanac {

using CnCalendar::Integer;
using CnCalendar::TCnLunarDate;

// The lunar dates of one library, by day number.
struct Almanac
{
    // Day number of days[0]; it is set by the first line read for this library.
    Integer firstDayNumber = 0;
    std::vector<TCnLunarDate> days;

    bool covers(Integer dayNumber) const
    {
        // Half-open range: the last covered day is firstDayNumber + days.size() - 1.
        return dayNumber >= firstDayNumber && dayNumber < firstDayNumber + static_cast<Integer>(days.size());
    }
    const TCnLunarDate& at(Integer dayNumber) const
    {
        // Goes through vector::at, so a day outside covers() throws std::out_of_range; a day
        // before firstDayNumber gives a negative difference that becomes a huge size_t and also
        // throws.
        return days.at(static_cast<size_t>(dayNumber - firstDayNumber));
    }
};

struct Dump
{
    Almanac lunarJavascript; // L
    Almanac dateChinese; // D
};

inline Dump readDump(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    Dump dump;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string library, firstDay, lengths;
        Integer year = 0, firstMonth = 0, leapMonth = 0;
        // Fields: library letter, lunar year, first day as yyyy-mm-dd, first month, leap month,
        // then one character per month; only the length of the date is checked, and stoi reads its
        // digits at 0..3, 5..6 and 8..9.
        fields >> library >> year >> firstDay >> firstMonth >> leapMonth >> lengths;
        if (!fields || firstDay.size() != 10 || (library != "L" && library != "D"))
            throw std::runtime_error("malformed line: " + line);
        Almanac& almanac = library == "L" ? dump.lunarJavascript : dump.dateChinese;
        Integer dayNumber = CnCalendar::GetDayNumber(std::stoi(firstDay.substr(0, 4)),
            std::stoi(firstDay.substr(5, 2)), std::stoi(firstDay.substr(8, 2)));
        // A library's lines must follow on day by day, so that at() can index from one first day.
        if (almanac.days.empty())
            almanac.firstDayNumber = dayNumber;
        else if (dayNumber != almanac.firstDayNumber + static_cast<Integer>(almanac.days.size()))
            throw std::runtime_error("the months do not follow on: " + line);
        Integer month = firstMonth;
        bool leapNext = false;
        for (const char length : lengths) {
            // Any character other than '9' is read as a 30-day month.
            const Integer days = length == '9' ? 29 : 30;
            for (Integer day = 1; day <= days; ++day)
                almanac.days.push_back({year, month, day, leapNext});
            // The month after the one numbered leapMonth repeats its number as the leap month; a
            // leapMonth that no month reaches gives no leap month.
            if (!leapNext && month == leapMonth) {
                leapNext = true;
            } else {
                leapNext = false;
                ++month;
            }
        }
        // With firstMonth 1 and leapMonth 4, thirteen characters give months 1, 2, 3, 4, leap 4,
        // 5..12 and leave month at 13.
        if (month != 13)
            throw std::runtime_error("the year's months are not 1..12: " + line);
    }
    return dump;
}

} // namespace almanac
