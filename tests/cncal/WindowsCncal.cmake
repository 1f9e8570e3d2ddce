# Cross-builds cncal.exe (tools/cross-build-windows) and, where Wine is given,
# runs it under Wine beside the native cncal for one table of arguments: the
# output, the error output and the exit code must be the same, line ends aside.
# Variables: ROOT (source tree), VERSION (the project's), BUILD (folder of the
# cross-build and of the Wine prefix), NATIVE (the native cncal); WINE and WINESERVER (empty where
# Wine is not installed).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${ROOT}/tools/cross-build-windows" "${BUILD}" RESULT_VARIABLE built)
if(NOT built EQUAL 0)
    message(FATAL_ERROR "cross-build-windows failed: ${built}")
endif()
# What Explorer's Properties page and Windows' loader read from the file.
include("${ROOT}/tests/windows/CheckResources.cmake")
dovanel_check_windows_resources("${BUILD}/tools/cncal/cncal.exe"
    "cncal: the Chinese calendar on the command line" "${VERSION}" "${ROOT}/LICENSE" resourceFaults)
if(resourceFaults)
    message(FATAL_ERROR "cncal.exe's resources:${resourceFaults}")
endif()
if(NOT WINE OR NOT WINESERVER)
    message(STATUS "Wine is not installed: cncal.exe is built but not run")
    return()
endif()

# Headless, in a prefix of its own inside the build folder; no Mono or Gecko
# installers, no debug chatter on the error output.
set(wineEnv --unset=DISPLAY --unset=WAYLAND_DISPLAY "WINEPREFIX=${BUILD}/wineprefix" "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml=")
set(exe "${BUILD}/tools/cncal/cncal.exe")
file(MAKE_DIRECTORY "${BUILD}/wineprefix")
# The Wine server and the services of the first program outlive it, and would
# hold the pipes through which a run's output is read, so that every run
# would wait for them to quit: they are started first, writing nowhere.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wineEnv} "${WINESERVER}" -p
    OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
if(NOT EXISTS "${BUILD}/wineprefix/system.reg")
    string(TIMESTAMP started "%s")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wineEnv} "${WINE}" wineboot --init
        RESULT_VARIABLE booted OUTPUT_FILE /dev/null ERROR_FILE /dev/null)
    string(TIMESTAMP finished "%s")
    math(EXPR seconds "${finished} - ${started}")
    message(STATUS "Wine prefix made in ${seconds} s")
    if(NOT booted EQUAL 0)
        message(FATAL_ERROR "wineboot --init failed: ${booted}")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wineEnv} "${WINE}" "${exe}" --help
    OUTPUT_FILE /dev/null ERROR_FILE /dev/null)

# Each entry is one command line; "|" separates its arguments.
set(commandLines
    0001-01-01 9999-12-31 # both ends of the range
    1582-10-04 1582-10-15 1582-10-10 # the reform: last Julian day, first Gregorian day, a removed day
    2023-03-22 # first day of a leap month
    2024-02-04 # a term day
    2024-02-10 # 春节
    1582-10 1582-12 2024-02 9999-12 # month views
    abc 2024-13 2024-02-30 10000-01 0000-01-01 "2024-02|2024-03" --help # bad input, two arguments, help
    "--lunar|2024-8-15" "--lunar|2033-11-1|--leap" "--lunar|2024-12-30" "--lunar|2024-8" # lunar dates
)

set(failures "")
foreach(line IN LISTS commandLines)
    string(REPLACE "|" ";" arguments "${line}")
    execute_process(COMMAND "${NATIVE}" ${arguments}
        RESULT_VARIABLE nativeCode OUTPUT_VARIABLE nativeOut ERROR_VARIABLE nativeErr)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wineEnv} "${WINE}" "${exe}" ${arguments}
        RESULT_VARIABLE wineCode OUTPUT_VARIABLE wineOut ERROR_VARIABLE wineErr)
    foreach(text wineOut wineErr)
        string(REPLACE "\r\n" "\n" ${text} "${${text}}")
    endforeach()
    if(NOT wineCode STREQUAL nativeCode)
        string(APPEND failures "\n  cncal ${line}: exit ${wineCode} under Wine, ${nativeCode} natively")
    endif()
    if(NOT wineOut STREQUAL nativeOut)
        string(APPEND failures "\n  cncal ${line}: output under Wine\n${wineOut}\n  natively\n${nativeOut}")
    endif()
    if(NOT wineErr STREQUAL nativeErr)
        string(APPEND failures "\n  cncal ${line}: error output under Wine\n${wineErr}\n  natively\n${nativeErr}")
    endif()
endforeach()

# Nothing of Wine's is left behind the test.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${wineEnv} "${WINESERVER}" -k
    OUTPUT_FILE /dev/null ERROR_FILE /dev/null)

if(failures)
    message(FATAL_ERROR "cncal.exe under Wine differs from cncal:${failures}")
endif()
list(LENGTH commandLines count)
message(STATUS "cncal.exe under Wine matches cncal for ${count} command lines")
