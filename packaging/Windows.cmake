# `cpack --config CPackConfig.cmake` in a Windows build folder makes, from the
# folder that tools/cross-build-windows --package stages (the program, its
# DLLs and plugins, without their symbols, and the licences):
#   Dovanel-VERSION-win64-setup.exe   the installer (NSIS, packaging/windows/NSIS.template.in)
#   Dovanel-VERSION-win64.zip         the same folder, for those who do not install
set(DOVANEL_WINDOWS_STAGE "${CMAKE_BINARY_DIR}/package/Dovanel")
set(CPACK_GENERATOR "NSIS;ZIP")
set(CPACK_PACKAGE_NAME Dovanel)
set(CPACK_PACKAGE_VENDOR "The Dovanel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME "Dovanel-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Dovanel)
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
# The staged folder, not the project's install rules (those are Debian's).
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "${DOVANEL_WINDOWS_STAGE};.")
# Our own script: per user by default, a scope page, Chinese texts.
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/windows")
set(CPACK_NSIS_EXECUTABLE makensis)
# The licence page shows the file as it is: Windows' line ends.
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
string(REPLACE "\n" "\r\n" licence "${licence}")
file(WRITE "${CMAKE_BINARY_DIR}/package/LICENSE.txt" "${licence}")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_BINARY_DIR}/package/LICENSE.txt")
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" CPACK_DOVANEL_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REPLACE "." ";" versionParts "${PROJECT_VERSION}.0.0.0")
list(SUBLIST versionParts 0 4 versionParts)
list(JOIN versionParts "." CPACK_DOVANEL_VERSION4)
set(CPACK_DOVANEL_ICON "${CMAKE_BINARY_DIR}/app/dovanel.ico")
set(CPACK_DOVANEL_SIDE_PICTURE "${CMAKE_CURRENT_LIST_DIR}/windows/installer-side.bmp")
# The installer's file name says what it is.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/windows/PerGenerator.cmake")
include(CPack)
