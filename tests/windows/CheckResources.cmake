# dovanel_check_windows_resources(EXE DESCRIPTION VERSION LICENSE RESULT)
# Reads EXE's version resource and manifest with a PE reader
# (tools/windows/pe-resources) and sets RESULT to what differs from what
# Windows must show: empty when all is there.
function(dovanel_check_windows_resources exe description version license result)
    get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../.." ABSOLUTE)
    execute_process(COMMAND "${root}/tools/windows/pe-resources" "${exe}"
        RESULT_VARIABLE code OUTPUT_VARIABLE text ERROR_VARIABLE error)
    if(NOT code EQUAL 0)
        set(${result} "pe-resources ${exe}: ${code} ${error}" PARENT_SCOPE)
        return()
    endif()
    file(STRINGS "${license}" copyright REGEX "^Copyright " LIMIT_COUNT 1)
    get_filename_component(name "${exe}" NAME)
    get_filename_component(stem "${exe}" NAME_WE)
    set(wanted
        "ProductName: Dovanel"
        "FileDescription: ${description}"
        "FileVersion: ${version}"
        "ProductVersion: ${version}"
        "OriginalFilename: ${name}"
        "InternalName: ${stem}"
        "LegalCopyright: ${copyright}"
        # Windows 10 and 11
        "supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\""
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2</dpiAwareness>"
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""
        "requestedExecutionLevel level=\"asInvoker\"")
    set(missing "")
    foreach(line IN LISTS wanted)
        string(FIND "${text}" "${line}" at)
        if(at EQUAL -1)
            string(APPEND missing "\n  ${name} lacks: ${line}")
        endif()
    endforeach()
    if(missing)
        string(APPEND missing "\n  what it has:\n${text}")
    endif()
    set(${result} "${missing}" PARENT_SCOPE)
endfunction()

# As a script: cmake -DEXE=... -DDESCRIPTION=... -DVERSION=... -DLICENSE=... -P CheckResources.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED EXE)
    dovanel_check_windows_resources("${EXE}" "${DESCRIPTION}" "${VERSION}" "${LICENSE}" faults)
    if(faults)
        message(FATAL_ERROR "${EXE}'s resources:${faults}")
    endif()
endif()
