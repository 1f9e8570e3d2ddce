# The Windows tools that a fresh machine relies on, each on a small fixture:
# debian-source-entries copies only Debian's own apt stanzas; deploy puts a
# program's DLLs beside it, knows Windows' own by name, and fails on any
# other import that it cannot find.
# Variables: ROOT (source tree), WORK (a folder of the test's), MINGW_CC.
cmake_minimum_required(VERSION 3.25)
set(failures "")

foreach(kind sources list)
    execute_process(COMMAND "${ROOT}/tools/windows/debian-source-entries"
        "${ROOT}/tests/windows/fixtures/mixed.${kind}"
        OUTPUT_VARIABLE entries RESULT_VARIABLE code)
    file(READ "${ROOT}/tests/windows/fixtures/expected.${kind}" expected)
    if(NOT code EQUAL 0 OR NOT entries STREQUAL expected)
        string(APPEND failures "\n  debian-source-entries mixed.${kind} (exit ${code}):\n${entries}\n  wanted:\n${expected}")
    endif()
endforeach()

# A program that imports a DLL of ours, and Windows' kernel32 and msvcrt.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/prefix/bin" "${WORK}/prefix/plugins/platforms" "${WORK}/program")
file(WRITE "${WORK}/part.c" "__declspec(dllexport) int part(void) { return 7; }\n")
file(WRITE "${WORK}/main.c" "__declspec(dllimport) int part(void);\nint main(void) { return part(); }\n")
execute_process(COMMAND "${MINGW_CC}" -shared -o "${WORK}/prefix/bin/dovanel-part.dll" "${WORK}/part.c"
    RESULT_VARIABLE built)
execute_process(COMMAND "${MINGW_CC}" -o "${WORK}/program/main.exe" "${WORK}/main.c" "${WORK}/prefix/bin/dovanel-part.dll"
    RESULT_VARIABLE linked)
if(NOT built EQUAL 0 OR NOT linked EQUAL 0)
    message(FATAL_ERROR "the fixture did not build: ${built} ${linked}")
endif()
# The platform plugin, which deploy always copies: any DLL stands in.
file(COPY_FILE "${WORK}/prefix/bin/dovanel-part.dll" "${WORK}/prefix/plugins/platforms/qwindows.dll")

execute_process(COMMAND "${ROOT}/tools/windows/deploy" "${WORK}/program/main.exe" "${WORK}/prefix"
    RESULT_VARIABLE code ERROR_VARIABLE error)
if(NOT code EQUAL 0)
    string(APPEND failures "\n  deploy with every DLL at hand failed (${code}): ${error}")
elseif(NOT EXISTS "${WORK}/program/dovanel-part.dll")
    string(APPEND failures "\n  deploy did not put dovanel-part.dll beside the program")
endif()
foreach(windows kernel32.dll KERNEL32.dll msvcrt.dll)
    if(EXISTS "${WORK}/program/${windows}")
        string(APPEND failures "\n  deploy copied Windows' own ${windows}")
    endif()
endforeach()

# The same program where its DLL is nowhere: no folder that will not start.
file(REMOVE "${WORK}/prefix/bin/dovanel-part.dll" "${WORK}/program/dovanel-part.dll")
execute_process(COMMAND "${ROOT}/tools/windows/deploy" "${WORK}/program/main.exe" "${WORK}/prefix"
    RESULT_VARIABLE code ERROR_VARIABLE error)
if(code EQUAL 0)
    string(APPEND failures "\n  deploy reported success without dovanel-part.dll")
elseif(NOT error MATCHES "dovanel-part\\.dll \\(imported by main\\.exe\\)")
    string(APPEND failures "\n  deploy's error does not name the missing DLL: ${error}")
endif()

if(failures)
    message(FATAL_ERROR "Windows tools:${failures}")
endif()
