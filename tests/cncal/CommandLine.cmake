# Runs the cncal binary (-DCNCAL=<path>) and checks its output and exit codes.
function(run_cncal)
    execute_process(COMMAND ${CNCAL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(rc "${rc}" PARENT_SCOPE)
    set(out "${out}" PARENT_SCOPE)
    set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_output argument)
    run_cncal(${argument})
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
        message(FATAL_ERROR "cncal ${argument}: exit ${rc}, stderr: ${err}")
    endif()
    foreach(expected IN LISTS ARGN)
        string(FIND "${out}" "${expected}" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "cncal ${argument}: '${expected}' missing from:\n${out}")
        endif()
    endforeach()
endfunction()

function(expect_refusal argument)
    run_cncal("${argument}")
    if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^cncal: ")
        message(FATAL_ERROR "cncal '${argument}': exit ${rc}, stdout '${out}', stderr '${err}'")
    endif()
endfunction()

expect_output(2024-02-10 "2024年2月10日 星期六\n农历一月初一, 甲辰年 (龙)\n甲辰年 丙寅月 甲辰日\n春节\n")
expect_output(2024-02-04 "农历十二月廿五, 癸卯年 (兔)\n甲辰年 乙丑月 戊戌日\n立春 2月4日 16:27\n")
expect_output(2024-02 "2024年2月" "日       一" "立春" "雨水")
expect_output(9999-12 "9999年12月" "冬至")
# Terms that fall early in a Julian January or on the last day of a month.
expect_output(1500-01 "1500年1月" "大寒" "立春")
expect_output(1500-12 "1500年12月" "冬至" "小寒")
expect_output(9999-08 "9999年8月" "立秋" "处暑" "白露")
# A term's true minute within the ephemeris table's years, an approximate hour
# outside them; after the reform of 1582 the Gregorian day.
expect_output(2026-12-22 "冬至 12月22日 04:50\n")
expect_output(1600-12-21 "冬至 12月21日 约19时\n")
expect_output(1582-12-22 "冬至 12月22日 约10时\n")

# No argument: today's report and its month.
run_cncal()
if(NOT rc EQUAL 0 OR NOT out MATCHES "^[0-9]+年[0-9]+月[0-9]+日 星期" OR NOT out MATCHES "年[0-9]+月\n")
    message(FATAL_ERROR "cncal without argument: exit ${rc}, stdout:\n${out}\nstderr: ${err}")
endif()

foreach(bad 2024-13 abc 2024-02-30 0000-01-01 10000-01 1582-10-10)
    expect_refusal("${bad}")
endforeach()
run_cncal(2024-02 2024-03)
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "cncal with two arguments: exit ${rc}")
endif()

# A text that cannot be written, to a full device or a closed standard
# output: exit 1 and the reason on standard error.
foreach(argument --version --help 2024-02-10 2024-02)
    execute_process(COMMAND ${CNCAL} ${argument} OUTPUT_FILE /dev/full RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^cncal: could not write to standard output: [^\n]+\n$")
        message(FATAL_ERROR "cncal ${argument} to /dev/full: exit ${rc}, stderr '${err}'")
    endif()
    execute_process(COMMAND sh -c "exec \"$0\" \"$1\" >&-" ${CNCAL} ${argument}
        RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 1 OR NOT err MATCHES "^cncal: could not write to standard output: [^\n]+\n$")
        message(FATAL_ERROR "cncal ${argument} with standard output closed: exit ${rc}, stderr '${err}'")
    endif()
endforeach()
