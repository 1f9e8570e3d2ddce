# The program's failure type, for code that needs no widgets.
add_library(platform_exception STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Exception.h ${CMAKE_CURRENT_LIST_DIR}/Exception.cpp)
target_include_directories(platform_exception PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(platform_exception PUBLIC Qt6::Core)

# Error reporting, the wait cursor, colours and the clickable label, over Qt Widgets.
add_library(platform_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/ErrorReport.h ${CMAKE_CURRENT_LIST_DIR}/ErrorReport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TColor.h ${CMAKE_CURRENT_LIST_DIR}/TColor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WaitCursor.h ${CMAKE_CURRENT_LIST_DIR}/WaitCursor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClickableLabel.h ${CMAKE_CURRENT_LIST_DIR}/ClickableLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClickableLabelAccessible.h ${CMAKE_CURRENT_LIST_DIR}/ClickableLabelAccessible.cpp)
set_target_properties(platform_ui PROPERTIES AUTOMOC ON)
target_include_directories(platform_ui PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(platform_ui PUBLIC platform_exception Qt6::Widgets)
