# cmake -DGAME=<gravity-duel> -DWORK=<scratch folder> -P solve_on_one_thread.cmake
# The shot solver run from the command line, as the creator's Check runs it, in a build that may
# have no threads: mission 1 must be solved (it has a winning aim), and a mission that does not
# exist must be refused with a message and a failing status. Prints how long the solve took.
include(${CMAKE_CURRENT_LIST_DIR}/../support/headless_game.cmake)

set(GAME_TIMEOUT 500)
run_game(0 --solve mission 1 --data-dir "${WORK}" --no-analytics)
expect_match(mission_1 "what --solve printed" "${game_stdout}" "best aim: heading [-0-9.]+ strength [0-9.]+")
string(REGEX MATCH "time: [0-9.]+ s" took "${game_stdout}")
message(STATUS "mission 1 solved, ${took}")

set(GAME_TIMEOUT 120)
run_game(2 --solve mission 999 --data-dir "${WORK}" --no-analytics)
expect_match(mission_999 "the message" "${game_stderr}" "there is no mission 999")
