#include "PreciseSolarTerms.h"

#include <algorithm>

namespace CnCalendar {

std::optional<Extended> PreciseSolarTermMoment(Integer Year, Integer Term)
{
    // Years outside the table need no search.
    if (PreciseSolarTerms.empty() || Year < PreciseSolarTerms.front().Year
        || Year > PreciseSolarTerms.back().Year)
        return std::nullopt;
    const auto before = [](const TCnPreciseSolarTerm& row, std::pair<Integer, Integer> key) {
        return std::pair(row.Year, row.Term) < key;
    };
    const auto row
        = std::lower_bound(PreciseSolarTerms.begin(), PreciseSolarTerms.end(), std::pair(Year, Term), before);
    if (row == PreciseSolarTerms.end() || row->Year != Year || row->Term != Term)
        return std::nullopt;
    return row->Moment;
}

} // namespace CnCalendar
