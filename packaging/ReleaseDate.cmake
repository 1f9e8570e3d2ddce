# A release day "YYYY-MM-DD" in the form of a Debian changelog's trailer
# (RFC 5322: "Thu, 17 Dec 2026 00:00:00 +0000"). CMake formats only the current
# time, so the day of the week is computed here.
function(dovanel_changelog_date isoDate outVariable)
    if(NOT isoDate MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "release date '${isoDate}' is not YYYY-MM-DD")
    endif()
    set(yearText ${CMAKE_MATCH_1})
    set(dayText ${CMAKE_MATCH_3})
    # Leading zeros would read as octal in math().
    string(REGEX REPLACE "^0" "" month "${CMAKE_MATCH_2}")
    string(REGEX REPLACE "^0" "" day "${dayText}")
    set(year ${yearText})
    # Sakamoto's rule for the Gregorian day of the week, 0 being Sunday.
    set(monthOffsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR monthIndex "${month} - 1")
    list(GET monthOffsets ${monthIndex} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekDay "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(weekDays Sun Mon Tue Wed Thu Fri Sat)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekDays ${weekDay} weekDayName)
    list(GET months ${monthIndex} monthName)
    set(${outVariable} "${weekDayName}, ${dayText} ${monthName} ${yearText} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
