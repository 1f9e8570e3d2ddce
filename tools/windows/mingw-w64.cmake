# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (package
# g++-mingw-w64-x86-64), in its POSIX-threads flavour that std::thread needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# DOVANEL_WINDOWS_PREFIX: the cache of Windows libraries (Qt, libcurl) that
# tools/windows/build-deps makes, searched like the compiler's own folder.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${DOVANEL_WINDOWS_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DOVANEL_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The Qt-free programs run without the compiler's DLLs beside them. The Qt
# build links the runtime as a DLL, shared with Qt's own DLLs.
if(NOT DOVANEL_WINDOWS_PREFIX)
    set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
