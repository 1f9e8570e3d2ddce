// cncal --lunar Y-M-D [--leap]: the day of a lunar date, printed in full as
// cncal YYYY-MM-DD prints a day.
#pragma once

#include "chinese_calendar/CnCalendar.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct LunarArgument
{
    bool ok = false;
    CnCalendar::TCnLunarDate lunar; // when ok
    std::string error; // why the arguments were refused, when !ok
};

// Whether the arguments (without the program's name) ask for a lunar date:
// one of them is --lunar or --leap.
bool IsLunarCommand(const std::vector<std::string_view>& arguments);

// Reads "--lunar Y-M-D" with an optional "--leap", in either order: the lunar
// year (digits, 0..2800 as the conversion has them), month and day, without
// checking that the date exists.
LunarArgument ParseLunarArguments(const std::vector<std::string_view>& arguments);

// Prints the day of the lunar date in full and gives 0; for a lunar date
// that does not exist, the reason on `errors` and 1; for arguments that are
// not of that form, the reason and `usage` on `errors` and 2.
int RunLunarCommand(const std::vector<std::string_view>& arguments, std::string_view usage, std::ostream& out,
    std::ostream& errors);
