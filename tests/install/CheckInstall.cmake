# Installs BUILD_DIR into PREFIX (made anew) and checks what a desktop needs to
# list the program: the program file (the shipped build, with no test hook),
# the desktop entry (valid, naming that program and icon, named after the
# AppStream id) and the icon at 48x48 and 256x256.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

set(program "${PREFIX}/bin/Dovanel")
if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
    fail("no program at ${program}")
else()
    file(GET_RUNTIME_DEPENDENCIES EXECUTABLES "${program}" RESOLVED_DEPENDENCIES_VAR libraries
        UNRESOLVED_DEPENDENCIES_VAR unresolved)
    if(unresolved)
        fail("the installed program needs libraries that are not found: ${unresolved}")
    endif()
    # Only the end-to-end build may take the service's host or the clock from
    # its environment.
    file(STRINGS "${program}" testHooks REGEX "DOVANEL_E2E_(SERVICE_HOST|NOW)")
    if(testHooks)
        fail("the installed program reads a test's variable: ${testHooks}")
    endif()
endif()

set(entry "${PREFIX}/share/applications/${APPSTREAM_ID}.desktop")
if(NOT EXISTS "${entry}")
    fail("no desktop entry at ${entry}")
else()
    execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE valid OUTPUT_VARIABLE report
        ERROR_VARIABLE report)
    # Hints are advice; errors and warnings are not.
    if(NOT valid EQUAL 0 OR report MATCHES "(error|warning):")
        fail("desktop-file-validate: ${report}")
    endif()
    file(STRINGS "${entry}" lines)
    foreach(wanted "Type=Application" "Name=Dovanel" "Exec=Dovanel" "Icon=dovanel")
        if(NOT wanted IN_LIST lines)
            fail("the desktop entry lacks ${wanted}")
        endif()
    endforeach()
    if(NOT lines MATCHES "Name\\[zh_CN\\]=" OR NOT lines MATCHES "Comment=" OR NOT lines MATCHES "Categories=")
        fail("the desktop entry lacks its Chinese name, comment or categories")
    endif()
endif()

foreach(size 48 256)
    set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/dovanel.png")
    if(NOT EXISTS "${icon}")
        fail("no icon at ${icon}")
        continue()
    endif()
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    file(READ "${icon}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        fail("${icon} is not a ${size}x${size} PNG (${width}x${height})")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "The installed program is incomplete:${failures}")
endif()
