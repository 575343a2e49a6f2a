# cmake -DGAME=<gravity-duel> -DWORK=<scratch folder> -P solve_on_one_thread.cmake
# The shot solver run from the command line, as the creator's Check runs it, in a build that may
# have no threads: mission 1 must be solved (it has a winning aim), and a mission that does not
# exist must be refused with a message and a failing status. Prints how long the solve took.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

execute_process(COMMAND "${GAME}" --solve mission 1 --data-dir "${WORK}" --no-analytics
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 500)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "--solve mission 1 exited with ${status}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT out MATCHES "best aim: heading [-0-9.]+ strength [0-9.]+")
    message(FATAL_ERROR "--solve mission 1 found no winning aim:\n${out}")
endif()
string(REGEX MATCH "time: [0-9.]+ s" took "${out}")
message(STATUS "mission 1 solved, ${took}")

execute_process(COMMAND "${GAME}" --solve mission 999 --data-dir "${WORK}" --no-analytics
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status EQUAL 2 OR NOT err MATCHES "there is no mission 999")
    message(FATAL_ERROR "--solve mission 999: status ${status}, stderr: ${err}")
endif()
