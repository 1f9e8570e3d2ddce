// cncal: prints a day in full (date, lunar date, stem-branch names, solar
// term, festival), or a month as a week grid labelled as the month calendar
// labels it.
//
//   cncal              today, and its month
//   cncal 2024-02-10   one day
//   cncal 2024-02      one month
//   cncal --lunar 2024-8-15 [--leap]   the day of a lunar date
//   cncal --version    its version, the project's
#include "CalendarText.h"
#include "DateArgument.h"
#include "LunarArgument.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

#ifndef DOVANEL_VERSION
#error "DOVANEL_VERSION must give the project's version"
#endif

namespace {

constexpr int kNotWritten = 1;
constexpr int kUsageError = 2;

constexpr std::string_view kUsage
    = "usage: cncal [YYYY-MM-DD | YYYY-MM]   (years 1..9999; no argument: today)\n"
      "       cncal --lunar Y-M-D [--leap]   (the day of a lunar date; --leap: of the leap month)\n"
      "       cncal --help | --version\n";

// Prints what the arguments ask for; the exit code.
int answer(int argc, char** argv)
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (IsLunarCommand(arguments))
        return RunLunarCommand(arguments, kUsage, std::cout, std::cerr);
    if (argc > 2) {
        std::cerr << "cncal: too many arguments\n" << kUsage;
        return kUsageError;
    }
    if (argc == 1) {
        const TDate today = Today();
        int32_t year = 0, month = 0, day = 0;
        DecodeDate(today, year, month, day);
        std::cout << DayReport(today) << '\n' << MonthGridText(year, month);
        return 0;
    }
    const std::string_view text = argv[1];
    if (text == "-h" || text == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (text == "--version") {
        std::cout << "cncal " DOVANEL_VERSION "\n";
        return 0;
    }
    const DateArgument argument = ParseDateArgument(text);
    if (!argument.ok) {
        std::cerr << "cncal: " << argument.error << '\n' << kUsage;
        return kUsageError;
    }
    if (argument.wholeMonth)
        std::cout << MonthGridText(argument.Year, argument.Month);
    else
        std::cout << DayReport(EncodeDate(argument.Year, argument.Month, argument.Day));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int code = answer(argc, argv);
    // A text that did not reach standard output (a full disk, a closed
    // output) is a failure, whatever was asked.
    if (!std::cout.flush()) {
        std::cerr << "cncal: could not write to standard output: " << std::strerror(errno) << '\n';
        return kNotWritten;
    }
    return code;
}
