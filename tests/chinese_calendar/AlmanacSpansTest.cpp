// The 25 spans of 1616-1896 in which the unit was mended to follow the
// almanacs of the time (chinese_calendar/AlmanacCorrections.h): 20 months
// that the mean-lunation formula began a day late, and the leap months of
// 1648-1661. Each row: the span's first and last day, the lunar date of the
// first day before the mending and after it, as lunar-javascript (the
// almanacs of the time) and date-chinese (the modern rules) give it, and
// why. The two libraries' dates are read from the committed dump as well.
#include "AlmanacDump.h"

#include "chinese_calendar/CnCalendar.h"

#include <gtest/gtest.h>

using namespace CnCalendar;

namespace CnCalendar {
// Defined in LunarConversionTest.cpp.
void PrintTo(const TCnLunarDate& d, std::ostream* os);
} // namespace CnCalendar

namespace {

// A civil date as year, month and day, in the form GetDayNumber and ConvertToLunar take.
struct Date
{
    Integer y, m, d;
};

// One mended span; every lunar date field is the lunar date of the span's first day.
struct Span
{
    Date first;
    Date last;
    // Checked here only in that it must differ from after.
    TCnLunarDate before; // the unit before the mending
    TCnLunarDate after; // the unit now
    TCnLunarDate lunarJavascript;
    // Differs from lunarJavascript only in the 1661 row, where the modern rules put the leap month
    // elsewhere.
    TCnLunarDate dateChinese;
    // Printed through SCOPED_TRACE with any failure of the row.
    const char* why;
};

// The trailing counts are last minus first plus one; for 1648-04-23 to 1648-06-20 that is 8 days
// of April, 31 of May and 20 of June, 59 in all.
const Span kSpans[]
    = {
        {{1616, 5, 15}, {1616, 6, 13}, {1616, 3, 30, false}, {1616, 4, 1, false}, {1616, 4, 1, false},
            {1616, 4, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1622, 7, 8}, {1622, 8, 6}, {1622, 5, 30, false}, {1622, 6, 1, false}, {1622, 6, 1, false},
            {1622, 6, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1648, 4, 23}, {1648, 6, 20}, {1648, 3, 1, true}, {1648, 4, 1, false}, {1648, 4, 1, false},
            {1648, 4, 1, false}, "Shixian calendar from 1645: leap month after month 4, not 3"}, // 59 days
        {{1649, 5, 11}, {1649, 6, 9}, {1649, 3, 30, false}, {1649, 4, 1, false}, {1649, 4, 1, false},
            {1649, 4, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1650, 12, 23}, {1651, 4, 19}, {1650, 11, 1, true}, {1650, 12, 1, false}, {1650, 12, 1, false},
            {1650, 12, 1, false},
            "Shixian calendar: no leap month in 1650, so 1651 opens a month earlier; leap month after month "
            "2 in 1651 (date-chinese, by the modern rules: after month 1)"}, // 118 days
        {{1653, 7, 24}, {1653, 9, 21}, {1653, 7, 1, false}, {1653, 6, 1, true}, {1653, 6, 1, true},
            {1653, 6, 1, true}, "Shixian calendar: leap month after month 6, not 7"}, // 60 days
        {{1659, 2, 21}, {1659, 5, 20}, {1659, 1, 1, true}, {1659, 2, 1, false}, {1659, 2, 1, false},
            {1659, 2, 1, false}, "Shixian calendar: leap month after month 3, not 1"}, // 89 days
        {{1661, 8, 25}, {1661, 12, 20}, {1661, 8, 1, false}, {1661, 7, 1, true}, {1661, 7, 1, true},
            {1661, 8, 1, false},
            "Shixian calendar: leap month after month 7, not 10 (date-chinese, by the modern rules: after "
            "month 8)"}, // 118 days
        {{1662, 2, 18}, {1662, 3, 19}, {1661, 12, 30, false}, {1662, 1, 1, false}, {1662, 1, 1, false},
            {1662, 1, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time; a lunar new year"}, // 30 days
        {{1685, 2, 3}, {1685, 3, 4}, {1684, 12, 30, false}, {1685, 1, 1, false}, {1685, 1, 1, false},
            {1685, 1, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time; a lunar new year"}, // 30 days
        {{1687, 3, 13}, {1687, 4, 11}, {1687, 1, 30, false}, {1687, 2, 1, false}, {1687, 2, 1, false},
            {1687, 2, 1, false},
            "new moon 23:59:49 in Beijing mean time, the evening before; the formula is two minutes late"}, // 30 days
        {{1694, 6, 22}, {1694, 7, 21}, {1694, 5, 30, false}, {1694, 5, 1, true}, {1694, 5, 1, true},
            {1694, 5, 1, true},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1720, 7, 5}, {1720, 8, 3}, {1720, 5, 30, false}, {1720, 6, 1, false}, {1720, 6, 1, false},
            {1720, 6, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1759, 3, 28}, {1759, 4, 26}, {1759, 2, 30, false}, {1759, 3, 1, false}, {1759, 3, 1, false},
            {1759, 3, 1, false},
            "new moon 23:58 in Beijing mean time, the evening before; the formula is two minutes late"}, // 30
                                                                                                         // days
        {{1763, 9, 7}, {1763, 10, 6}, {1763, 7, 30, false}, {1763, 8, 1, false}, {1763, 8, 1, false},
            {1763, 8, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1768, 3, 18}, {1768, 4, 16}, {1768, 1, 30, false}, {1768, 2, 1, false}, {1768, 2, 1, false},
            {1768, 2, 1, false},
            "new moon 23:59:54 UTC+8, before midnight; the formula is 35 s past it"}, // 30 days
        {{1778, 3, 28}, {1778, 4, 26}, {1778, 2, 30, false}, {1778, 3, 1, false}, {1778, 3, 1, false},
            {1778, 3, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1779, 7, 13}, {1779, 8, 11}, {1779, 5, 30, false}, {1779, 6, 1, false}, {1779, 6, 1, false},
            {1779, 6, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1787, 12, 9}, {1788, 1, 7}, {1787, 10, 30, false}, {1787, 11, 1, false}, {1787, 11, 1, false},
            {1787, 11, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1789, 7, 22}, {1789, 8, 20}, {1789, 5, 30, true}, {1789, 6, 1, false}, {1789, 6, 1, false},
            {1789, 6, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1796, 6, 5}, {1796, 7, 4}, {1796, 4, 30, false}, {1796, 5, 1, false}, {1796, 5, 1, false},
            {1796, 5, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1804, 8, 5}, {1804, 9, 3}, {1804, 6, 30, false}, {1804, 7, 1, false}, {1804, 7, 1, false},
            {1804, 7, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1831, 4, 12}, {1831, 5, 11}, {1831, 2, 30, false}, {1831, 3, 1, false}, {1831, 3, 1, false},
            {1831, 3, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1863, 1, 19}, {1863, 2, 17}, {1862, 11, 30, false}, {1862, 12, 1, false}, {1862, 12, 1, false},
            {1862, 12, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time"}, // 30 days
        {{1896, 2, 13}, {1896, 3, 13}, {1895, 12, 30, false}, {1896, 1, 1, false}, {1896, 1, 1, false},
            {1896, 1, 1, false},
            "new moon in the first quarter hour after midnight UTC+8, the evening before in Beijing mean "
            "time; a lunar new year"}, // 30 days
};

TCnLunarDate convert(const Date& date)
{
    TCnLunarDate lunar;
    // A failed conversion is recorded as a test failure, and the test goes on with whatever lunar
    // then holds.
    EXPECT_TRUE(ConvertToLunar(date.y, date.m, date.d, lunar.Year, lunar.Month, lunar.Day, lunar.IsLeap));
    return lunar;
}

// Steps one civil day by the unit's month lengths; the 1582 gap is not skipped, and no span's last
// day is next to it.
Date nextDay(const Date& date)
{
    if (date.d < DaysInMonth(date.y, date.m))
        return {date.y, date.m, date.d + 1};
    if (date.m < 12)
        return {date.y, date.m + 1, 1};
    return {date.y + 1, 1, 1};
}

TEST(AlmanacSpans, EachSpanFollowsTheAlmanacOfTheTime)
{
    // Read once per process; readDump throws on an unreadable file or a malformed line, which
    // fails the test.
    static const almanac::Dump dump = almanac::readDump(ALMANAC_MONTHS_FILE);
    // Keeps the table at the 25 spans it stands for, so that a row dropped or added shows.
    EXPECT_EQ(std::size(kSpans), 25u);
    for (const Span& span : kSpans) {
        SCOPED_TRACE(::testing::Message()
            << span.first.y << '-' << span.first.m << '-' << span.first.d << ": " << span.why);
        // Used to index both almanacs of the dump; at() throws if the dump does not reach this
        // day.
        const Integer first = GetDayNumber(span.first.y, span.first.m, span.first.d);
        // The unit as it is now must give the mended date on the span's first day.
        EXPECT_EQ(convert(span.first), span.after);
        // A row whose two dates are equal would record no mending at all.
        EXPECT_NE(span.before, span.after);
        EXPECT_EQ(span.after, span.lunarJavascript) << "the almanac of the time";
        // Ties the table to the dump as well, so that a wrong hand-typed row and a wrong dump both
        // show.
        EXPECT_EQ(dump.lunarJavascript.at(first), span.lunarJavascript);
        EXPECT_EQ(dump.dateChinese.at(first), span.dateChinese);
        // The span ends with a month: the next day begins one, in the unit
        // and in lunar-javascript (date-chinese begins the month after the
        // span of 1653 a day earlier, on the span's last day).
        const Date next = nextDay(span.last);
        const Integer nextNumber = GetDayNumber(next.y, next.m, next.d);
        // For 1616-05-15 to 06-13, 30 days from lunar 4/1, the next day 06-14 must be a day 1.
        EXPECT_EQ(convert(next).Day, 1);
        // Only lunar-javascript is compared here; date-chinese would fail after the 1653 span.
        EXPECT_EQ(dump.lunarJavascript.at(nextNumber), convert(next));
    }
}

} // namespace
