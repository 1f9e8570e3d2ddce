# Runs the program (-DPROGRAM=<path>) with command lines that must end without
# a window: with no display at all and Qt told to use X, so that making the
# application object would abort the program instead of answering.
cmake_minimum_required(VERSION 3.25)

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

function(run_program)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            "${PROGRAM}" ${ARGN}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

# Answers: exit 0, the text on standard output, nothing on standard error.
foreach(answer "--version|^Dovanel ${VERSION}\n$" "-v|^Dovanel ${VERSION}\n$"
        "--help|^Usage: [^\n]*Dovanel \\[options\\]\n.*--help.*--version"
        "-h|^Usage: " "--version;--help|^Usage: ")
    string(REPLACE "|" ";" answer "${answer}")
    list(POP_BACK answer expected)
    run_program(${answer})
    if(NOT rc EQUAL 0 OR NOT out MATCHES "${expected}" OR NOT err STREQUAL "")
        fail("'${answer}': exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
endforeach()

# Refusals: exit 2, a reason and the usage line on standard error, nothing on
# standard output. Qt's own options are refused as well.
foreach(refused "--bogus" "-x" "2024-02-10" "--version;extra" "-platform;offscreen" "--")
    run_program(${refused})
    if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^Dovanel: [^\n]+\nUsage: Dovanel ")
        fail("'${refused}': exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
endforeach()

# An answer that cannot be written, to a full device or a closed standard
# output: exit 1 and the reason on standard error.
foreach(answer "--version" "--help")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            "${PROGRAM}" ${answer}
        OUTPUT_FILE /dev/full RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 30)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^Dovanel: could not write to standard output: [^\n]+\n$")
        fail("'${answer}' to /dev/full: exit ${rc}, stderr '${err}'")
    endif()
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            sh -c "exec \"$0\" \"$1\" >&-" "${PROGRAM}" ${answer}
        RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 30)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^Dovanel: could not write to standard output: [^\n]+\n$")
        fail("'${answer}' with standard output closed: exit ${rc}, stderr '${err}'")
    endif()
endforeach()

# The restart command that Qt gives an X11 desktop's session manager, and only
# it, goes on to the window: here, without a display, Qt cannot open one.
foreach(restart "-session;1a2b3c_1700000000_12345" "-session;1a2b3c_1700000000_12345;-name;dovanel")
    run_program(${restart})
    if(rc EQUAL 0 OR rc EQUAL 2 OR err MATCHES "^Dovanel: " OR NOT err MATCHES "could not connect to display")
        fail("'${restart}' was not taken for the window: exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
endforeach()
foreach(refused "-session" "--session;1a2b" "-session;1a2b;extra" "-session;1a2b;-name" "-name;dovanel"
        "-session;1a2b;-display;:0" "-name;dovanel;-session;1a2b" "-session;1a2b;-name;dovanel;extra")
    run_program(${refused})
    if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^Dovanel: [^\n]+\nUsage: Dovanel ")
        fail("'${refused}': exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The command line is not answered as it should be:${failures}")
endif()
