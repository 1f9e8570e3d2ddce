# Builds the Debian package into OUTPUT (made anew) and checks it: the file
# name, the control fields (dependencies found by dpkg-shlibdeps, the fonts,
# maintainer, description), the files under /usr, one version in the programs,
# the changelog and the AppStream metadata, the metadata valid, the manual
# pages rendered without warnings, and no error or warning from lintian.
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
# The fonts, Qt's platform plugins and libcurl by name (the program loads the
# last two itself); the C library and Qt's widget library only through
# dpkg-shlibdeps, with the versions it finds.
foreach(wanted "fonts-noto-cjk" "fonts-arphic-ukai" "qt6-qpa-plugins" "libcurl4 \\(>= 7\\.85" "libc6 \\(>= "
        "libqt6widgets6 \\(>= ")
    if(NOT depends MATCHES "${wanted}")
        fail("Depends lacks ${wanted}: ${depends}")
    endif()
endforeach()

execute_process(COMMAND "${DPKG_DEB}" --contents "${package}" RESULT_VARIABLE listed OUTPUT_VARIABLE contents)
if(NOT listed EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --contents failed: ${listed}")
endif()
set(metainfo "usr/share/metainfo/${APPSTREAM_ID}.metainfo.xml")
set(manualPages "usr/share/man/man1/Dovanel.1.gz" "usr/share/man/man1/cncal.1.gz")
foreach(file
        "./usr/bin/Dovanel"
        "./usr/bin/cncal"
        "./usr/share/applications/${APPSTREAM_ID}.desktop"
        "./${metainfo}"
        "./usr/share/man/man1/Dovanel.1.gz"
        "./usr/share/man/man1/cncal.1.gz"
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
foreach(program Dovanel cncal)
    if(NOT contents MATCHES "-rwxr-xr-x root/root [^\n]* ./usr/bin/${program}\n")
        fail("${program} is not an executable owned by root")
    endif()
endforeach()

# The files as installed, to run and read them.
set(root "${OUTPUT}/root")
execute_process(COMMAND "${DPKG_DEB}" --extract "${package}" "${root}" RESULT_VARIABLE extracted)
if(NOT extracted EQUAL 0)
    message(FATAL_ERROR "dpkg-deb --extract failed: ${extracted}")
endif()

# One version everywhere: both programs, the changelog and the AppStream
# release, which also share the release day.
foreach(program Dovanel cncal)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
            "${root}/usr/bin/${program}" --version
        RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE said TIMEOUT 30)
    if(NOT rc EQUAL 0 OR NOT said STREQUAL "${program} ${VERSION}\n")
        fail("${program} --version: exit ${rc}, '${said}'")
    endif()
endforeach()
execute_process(COMMAND gzip -dc "${root}/usr/share/doc/dovanel/changelog.gz"
    OUTPUT_FILE "${OUTPUT}/changelog")
execute_process(COMMAND "${DPKG_PARSECHANGELOG}" -l "${OUTPUT}/changelog"
    RESULT_VARIABLE parsed OUTPUT_VARIABLE changelog ERROR_VARIABLE changelogErrors)
# The day of the week too, which dpkg does not check.
execute_process(COMMAND date -u -R -d "${RELEASE_DATE}" OUTPUT_VARIABLE releaseDay)
string(FIND "${changelog}" "\nVersion: ${VERSION}\n" versionAt)
string(FIND "${changelog}" "\nDate: ${releaseDay}" dateAt)
if(NOT parsed EQUAL 0 OR NOT changelogErrors STREQUAL "" OR versionAt EQUAL -1 OR dateAt EQUAL -1)
    fail("the changelog's entry is not version ${VERSION} of ${releaseDay}: ${changelog} ${changelogErrors}")
endif()
file(READ "${root}/${metainfo}" metadata)
if(NOT metadata MATCHES "<release version=\"${VERSION}\" date=\"${RELEASE_DATE}\">")
    fail("the AppStream metadata has no release ${VERSION} of ${RELEASE_DATE}")
endif()

# Software centres read the metadata: the file alone, and the installed tree,
# where its desktop entry must be found. Errors, warnings and infos are
# AppStream's own verdict, pedantic hints only advice.
set(appstreamReport "")
foreach(check "validate;${root}/${metainfo}" "validate-tree;${root}")
    execute_process(COMMAND "${APPSTREAMCLI}" ${check} --no-net --pedantic
        RESULT_VARIABLE valid OUTPUT_VARIABLE said ERROR_VARIABLE said)
    string(APPEND appstreamReport "${said}")
    if(NOT valid EQUAL 0 OR said MATCHES "(^|\n) *[EWI]: ")
        fail("appstreamcli ${check}: ${said}")
    endif()
endforeach()

# The manual pages render without a word from groff, on a UTF-8 terminal (as
# lintian reads them) and on a plain ASCII one.
foreach(page IN LISTS manualPages)
    foreach(locale C.UTF-8 C)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${locale} MANWIDTH=80 MANROFFSEQ=
                "${MAN}" --warnings -l "${root}/${page}"
            RESULT_VARIABLE rendered OUTPUT_VARIABLE text ERROR_VARIABLE warnings)
        if(NOT rendered EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "NAME\n.*SYNOPSIS\n.*OPTIONS\n")
            fail("man --warnings ${page} in ${locale}: exit ${rendered}, ${warnings}")
        endif()
    endforeach()
endforeach()

execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --display-info "${package}"
    RESULT_VARIABLE linted OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(NOT linted EQUAL 0)
    fail("lintian: ${report}")
endif()

if(failures)
    message(FATAL_ERROR "${EXPECTED_FILE} is not as a Debian machine needs it:${failures}")
endif()
message(STATUS "${EXPECTED_FILE} checked; appstreamcli:\n${appstreamReport}lintian:\n${report}")
