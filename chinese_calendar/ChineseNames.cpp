// Chinese names of the sexagenary cycle, the zodiac animals and the lunar
// day, month and year numbers.
#include "CnCalendar.h"

namespace CnCalendar {

const std::array<std::string_view, 10> StemNames
    = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const std::array<std::string_view, 12> BranchNames
    = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const std::array<std::string_view, 12> ShengXiaoNames
    = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
const std::array<std::string_view, 11> NumeralNames
    = {"日", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

namespace {

std::array<std::string, 60> buildGanZhiNames()
{
    std::array<std::string, 60> names;
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = std::string(StemNames[i % 10]) + std::string(BranchNames[i % 12]);
    return names;
}

constexpr std::string_view kInitialPrefix = "初";
constexpr std::string_view kTwentiesPrefix = "廿";
constexpr std::string_view kLeap = "闰";
constexpr std::string_view kMonth = "月";
constexpr std::string_view kZero = "零";
constexpr std::string_view kYear = "年";

std::string_view numeral(Integer n)
{
    return NumeralNames[static_cast<size_t>(n)];
}

} // namespace

// Built once during static initialisation, after the tables above (same unit).
const std::array<std::string, 60> GanZhiNames = buildGanZhiNames();

std::string GanZhiName(Integer Index)
{
    if (Index < 0 || Index > 59)
        return {};
    return GanZhiNames[static_cast<size_t>(Index)];
}

std::string ShengXiaoName(Integer Index)
{
    if (Index < 0 || Index > 11)
        return {};
    return std::string(ShengXiaoNames[static_cast<size_t>(Index)]);
}

// 初一..初十, 十一..十九, 二十, 廿一..廿九, 三十: the round tens are spelled
// out, the others take a prefix.
std::string FormatLunarDay(Integer Day)
{
    std::string result;
    if (Day >= 1 && Day <= 10) {
        result += kInitialPrefix;
        result += numeral(Day);
    } else if (Day >= 11 && Day <= 19) {
        result += numeral(10);
        result += numeral(Day - 10);
    } else if (Day == 20 || Day == 30) {
        result += numeral(Day / 10);
        result += numeral(10);
    } else if (Day >= 21 && Day <= 29) {
        result += kTwentiesPrefix;
        result += numeral(Day - 20);
    }
    return result;
}

// A month outside 1..12 still gets "月" (and "闰"): the name part is empty.
std::string FormatLunarMonth(Integer Month, bool isLeap)
{
    std::string result;
    if (isLeap)
        result += kLeap;
    if (Month >= 1 && Month <= 10) {
        result += numeral(Month);
    } else if (Month == 11 || Month == 12) {
        result += numeral(10);
        result += numeral(Month - 10);
    }
    result += kMonth;
    return result;
}

// Digit by digit, "零" for a zero digit: 2024 is 二零二四年. Any positive
// year is spelled this way (618 is 六一八年); a year <= 0 has no such
// spelling and gives the empty string.
std::string FormatLunarYear(Integer Year)
{
    if (Year <= 0)
        return {};
    std::string digits;
    for (Integer rest = Year; rest > 0; rest /= 10) {
        const Integer digit = rest % 10;
        digits.insert(0, digit == 0 ? kZero : numeral(digit));
    }
    return digits + std::string(kYear);
}

} // namespace CnCalendar
