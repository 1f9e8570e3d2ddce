# Builds the Debian package into OUTPUT (made anew) and checks it: the file
# name, the control fields (dependencies found by dpkg-shlibdeps, the fonts,
# maintainer, description), the files under /usr, and no error from lintian.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${CONFIG}" -B "${OUTPUT}"
    RESULT_VARIABLE packed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT packed EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${packed}\n${log}")
endif()
set(package "${OUTPUT}/${EXPECTED_FILE}")
if(NOT EXISTS "${package}")
    file(GLOB made "${OUTPUT}/*.deb")
    message(FATAL_ERROR "no ${EXPECTED_FILE}; cpack made: ${made}")
endif()

set(failures "")
macro(fail text)
    string(APPEND failures "\n  ${text}")
endmacro()

execute_process(COMMAND "${DPKG_DEB}" --field "${package}" Package Version Architecture Maintainer Depends
    Description RESULT_VARIABLE read OUTPUT_VARIABLE fields)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --field failed: ${read}")
endif()
foreach(wanted "Package: dovanel\n" "Version: ${VERSION}\n" "Architecture: ${ARCHITECTURE}\n")
    string(FIND "${fields}" "${wanted}" at)
    if(at EQUAL -1)
        fail("no '${wanted}' among the control fields")
    endif()
endforeach()
if(NOT fields MATCHES "Maintainer: [^\n]+ <[^@\n]+@[^>\n]+>\n")
    fail("the maintainer is not a name and an address")
endif()
if(NOT fields MATCHES "Description: [^\n]+\n [^\n]+")
    fail("the description lacks a summary or a long text")
endif()
string(REGEX MATCH "Depends: [^\n]*" depends "${fields}")
# The fonts and Qt's platform plugins by name; the C library and Qt's widget
# library only through dpkg-shlibdeps, with the versions it finds.
foreach(wanted "fonts-noto-cjk" "fonts-arphic-ukai" "qt6-qpa-plugins" "libc6 \\(>= " "libqt6widgets6 \\(>= ")
    if(NOT depends MATCHES "${wanted}")
        fail("Depends lacks ${wanted}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${package}" RESULT_VARIABLE listed OUTPUT_VARIABLE contents)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --contents failed: ${listed}")
endif()
foreach(file
        "./usr/bin/Dovanel"
        "./usr/share/applications/dovanel.desktop"
        "./usr/share/icons/hicolor/48x48/apps/dovanel.png"
        "./usr/share/icons/hicolor/256x256/apps/dovanel.png"
        "./usr/share/doc/dovanel/copyright"
        "./usr/share/doc/dovanel/changelog.gz")
    string(FIND "${contents}" " ${file}\n" at)
    if(at EQUAL -1)
        fail("the package lacks ${file}")
    endif()
endforeach()
if(contents MATCHES "/usr/local/")
    fail("the package puts files under /usr/local")
endif()
if(NOT contents MATCHES "-rwxr-xr-x root/root [^\n]* ./usr/bin/Dovanel\n")
    fail("the program is not an executable owned by root")
endif()

execute_process(COMMAND "${LINTIAN}" --fail-on error "${package}"
    RESULT_VARIABLE linted OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT linted EQUAL 0)
    fail("lintian: ${report}")
endif()

if(failures)
    message(FATAL_ERROR "${EXPECTED_FILE} is not as a Debian machine needs it:${failures}")
endif()
message(STATUS "${EXPECTED_FILE} checked; lintian:\n${report}")
