# Manual pages: written in roff as NAME.SECTION.in, filled in with the version
# and the settings, compressed as Debian wants them and installed under
# share/man. Windows has no man, so nothing is installed there.
include(GNUInstallDirs)

function(dovanel_install_manual_page source)
    if(WIN32)
        return()
    endif()
    get_filename_component(page ${source} NAME_WLE)
    string(REGEX MATCH "[1-9]$" section "${page}")
    set(made ${CMAKE_CURRENT_BINARY_DIR}/${page})
    configure_file(${source} ${made} @ONLY)
    # -n: no name or time in the gzip header, so that the file is the same each time.
    execute_process(COMMAND gzip -9nf ${made} RESULT_VARIABLE gzipped)
    if(NOT gzipped EQUAL 0)
        message(FATAL_ERROR "gzip of the manual page ${page} failed: ${gzipped}")
    endif()
    install(FILES ${made}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endfunction()
