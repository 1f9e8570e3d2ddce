// cncal --lunar: reading the arguments, and what is printed for a lunar date,
// one that does not exist and arguments of another form.
#include "LunarArgument.h"
#include "CalendarText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Args = std::vector<std::string_view>;

// One run of the lunar command: its exit code and what it wrote to standard output and to the
// error stream.
struct CommandRun
{
    int code;
    std::string out, errors;
};

// The usage text is the fixed "usage\n", so a refusal's ending can be checked against it.
CommandRun run(const Args& arguments)
{
    std::ostringstream out, errors;
    const int code = RunLunarCommand(arguments, "usage\n", out, errors);
    return {code, out.str(), errors.str()};
}

// Either flag, anywhere among the arguments, selects the lunar command; a plain date or no
// argument at all does not.
TEST(LunarArgument, IsAskedForByLunarOrLeap)
{
    EXPECT_TRUE(IsLunarCommand({"--lunar", "2024-8-15"}));
    EXPECT_TRUE(IsLunarCommand({"2033-11-1", "--leap"}));
    EXPECT_FALSE(IsLunarCommand({"2024-08-15"}));
    EXPECT_FALSE(IsLunarCommand({}));
}

TEST(LunarArgument, ReadsYearMonthDayAndTheLeapFlagInEitherOrder)
{
    const LunarArgument plain = ParseLunarArguments({"--lunar", "2024-8-15"});
    ASSERT_TRUE(plain.ok) << plain.error;
    EXPECT_EQ(plain.lunar, (CnCalendar::TCnLunarDate {2024, 8, 15, false}));
    // --leap may stand before --lunar and sets the leap field; the zero-padded day "01" reads as
    // 1.
    const LunarArgument leap = ParseLunarArguments({"--leap", "--lunar", "2033-11-01"});
    ASSERT_TRUE(leap.ok) << leap.error;
    EXPECT_EQ(leap.lunar, (CnCalendar::TCnLunarDate {2033, 11, 1, true}));
    // Fields that are numbers but name no date are read: the conversion
    // gives the reason.
    EXPECT_TRUE(ParseLunarArguments({"--lunar", "2024-13-40"}).ok);
}

// The output must equal DayReport of the Gregorian day that the lunar date falls on, leap months
// included.
TEST(LunarArgument, PrintsTheDayInFullAsADayArgumentDoes)
{
    const CommandRun midAutumn = run({"--lunar", "2024-8-15"});
    EXPECT_EQ(midAutumn.code, 0);
    EXPECT_EQ(midAutumn.errors, "");
    EXPECT_EQ(midAutumn.out, DayReport(EncodeDate(2024, 9, 17)));
    EXPECT_EQ(run({"--lunar", "2033-11-1", "--leap"}).out, DayReport(EncodeDate(2033, 12, 22)));
    EXPECT_EQ(run({"--lunar", "1896-1-1"}).out, DayReport(EncodeDate(1896, 2, 13)));
}

// A well-formed date that names no day exits with 1 and prints nothing on standard output. The
// error line names the date, adds "(leap)" when the flag was given, and gives the conversion's
// reason, such as the month's day count or the year's actual leap month.
TEST(LunarArgument, ADateThatDoesNotExistGivesTheReasonAndExitCode1)
{
    struct Case
    {
        Args arguments;
        const char* errors;
    };
    const Case cases[] = {
        {{"--lunar", "2024-1-30"},
            "cncal: lunar 2024-1-30: day 30 is outside 1..29: month 1 of 2024 has 29 days\n"},
        {{"--lunar", "2024-6-1", "--leap"},
            "cncal: lunar 2024-6-1 (leap): lunar year 2024 has no leap month 6; it has no leap month\n"},
        {{"--lunar", "2023-3-1", "--leap"},
            "cncal: lunar 2023-3-1 (leap): lunar year 2023 has no leap month 3; its leap month is 2\n"},
        {{"--lunar", "2024-13-1"}, "cncal: lunar 2024-13-1: month 13 is outside 1..12\n"},
        {{"--lunar", "2801-1-1"}, "cncal: lunar 2801-1-1: lunar year 2801 is outside -849..2800\n"},
        {{"--lunar", "0-6-1"},
            "cncal: lunar 0-6-1: the day falls on 0-7-19 (Julian), which the calendar's dates (years "
            "1..9999) do "
            "not have\n"},
    };
    for (const Case& c : cases) {
        const CommandRun result = run(c.arguments);
        EXPECT_EQ(result.code, 1) << c.errors;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.errors, c.errors);
    }
}

// Every other shape exits with 2 and prints nothing on standard output. This covers a missing,
// extra or four-field date, a month-only date, a leading minus, a non-ASCII month, a repeated
// flag, or another option. The error starts with "cncal: " and ends with the usage text.
TEST(LunarArgument, OtherFormsAreRefusedWithTheUsageAndExitCode2)
{
    for (const Args& arguments : {Args {"--lunar"}, Args {"--leap", "2024-8-15"}, Args {"--lunar", "2024-8"},
             Args {"--lunar", "2024-8-15-1"}, Args {"--lunar", "-849-1-11"}, Args {"--lunar", "2024-八-15"},
             Args {"--lunar", "2024-8-15", "2024-8-16"}, Args {"--lunar", "2024-8-15", "--version"},
             Args {"--lunar", "--lunar", "2024-8-15"}}) {
        const CommandRun result = run(arguments);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.errors.starts_with("cncal: ")) << result.errors;
        EXPECT_TRUE(result.errors.ends_with("usage\n")) << result.errors;
    }
}

} // namespace
