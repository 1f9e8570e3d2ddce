# `cpack -G DEB` in the build folder makes dovanel_<version>_<arch>.deb from
# the install rules: the programs, their manual pages, the desktop entry, icons
# and AppStream metadata under /usr.
# The libraries it links are found by dpkg-shlibdeps, so a new one (libcurl)
# needs no change here; only what no linked library reveals is named.
include(GNUInstallDirs)

# Debian wants a copyright file and a changelog, compressed, beside every package.
set(docDir ${CMAKE_INSTALL_DATADIR}/doc/dovanel)
set(packagingDir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packagingDir})
# The changelog's entry is the release's, dated as the AppStream release is.
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
dovanel_changelog_date("${DOVANEL_RELEASE_DATE}" changelogDate)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${packagingDir}/changelog @ONLY)
# -n: no name or time in the gzip header, so that the file is the same each time.
execute_process(COMMAND gzip -9nf ${packagingDir}/changelog RESULT_VARIABLE gzipped)
if(NOT gzipped EQUAL 0)
    message(FATAL_ERROR "gzip of the package's changelog failed: ${gzipped}")
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${packagingDir}/changelog.gz DESTINATION ${docDir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dovanel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${DOVANEL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DOVANEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "classical Chinese poem of the day beside a lunar calendar")
# The long text below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Dovanel shows, each day, the classical Chinese poem that the poetry
service Souyun recommends for it, in a calligraphic face, beside a month
calendar whose days carry the Chinese lunar date, the solar terms and the
stem-branch names. Picking a day in the calendar loads that day's poem.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Song face of the day labels and the Kai face of the poem; and what the
# program loads at run time rather than links: Qt's platform plugins, and
# libcurl (loaded once the window shows; the options it is given need 7.85).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, fonts-arphic-ukai, qt6-qpa-plugins, libcurl4 (>= 7.85.0)")
include(CPack)
