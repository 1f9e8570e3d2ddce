# Runs the generator and fails when its table differs from the committed one.
# Variables: GENERATOR (program), COMMITTED (file in the tree), OUTPUT (scratch file).
execute_process(COMMAND ${GENERATOR} ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${COMMITTED} is out of date: build the target update_precise_solar_terms, "
        "or compare it with ${OUTPUT}")
endif()
