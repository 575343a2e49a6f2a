# cmake -DGAME=<gravity-duel> -DWORK=<scratch folder> -P headless_end_to_end.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_game expected_status)
    execute_process(COMMAND "${GAME}" ${ARGN} WORKING_DIRECTORY "${WORK}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
    if(NOT status STREQUAL "${expected_status}")
        message(FATAL_ERROR "gravity-duel ${ARGN}: exit status ${status}, expected ${expected_status}\n"
                            "stdout: ${out}\nstderr: ${err}")
    endif()
    set(last_stderr "${err}" PARENT_SCOPE)
endfunction()

# A run of five frames writes a dump whose frame is 5.
run_game(0 --headless --frames 5 --dump out.json --data-dir data)
file(READ "${WORK}/out.json" dump)
string(JSON frame ERROR_VARIABLE json_error GET "${dump}" frame)
if(json_error)
    message(FATAL_ERROR "out.json is not the expected JSON: ${json_error}\n${dump}")
endif()
if(NOT frame EQUAL 5)
    message(FATAL_ERROR "out.json has frame ${frame}, expected 5")
endif()

# Bad command lines and bad scripts stop before any frame with status 2 and name the problem.
run_game(2 --headless --frames 5 --bogus)
if(NOT last_stderr MATCHES "--bogus")
    message(FATAL_ERROR "the message does not name the bad option: ${last_stderr}")
endif()
run_game(2 --headless --frames x5)
file(WRITE "${WORK}/bad.script" "1 down 10 10\n2 jump 3 4\n")
run_game(2 --headless --frames 5 --script bad.script --data-dir data)
if(NOT last_stderr MATCHES "bad.script:2:")
    message(FATAL_ERROR "the message does not name the script line: ${last_stderr}")
endif()
run_game(2 --headless --data-dir data)

run_game(0 --version)
run_game(0 --help)
