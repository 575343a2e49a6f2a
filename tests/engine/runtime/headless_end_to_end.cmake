# cmake -DGAME=<gravity-duel> -DWORK=<scratch folder> -P headless_end_to_end.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../support/headless_game.cmake)
set(GAME_TIMEOUT 60)

# A run of five frames writes a dump whose frame is 5.
run_game(0 --headless --frames 5 --dump out.json --data-dir data)
file(READ "${WORK}/out.json" dump)
expect_field(five_frames "frame" 5 frame)

# Bad command lines and bad scripts stop before any frame with status 2 and name the problem.
run_game(2 --headless --frames 5 --bogus)
expect_match(bad_option "the message" "${game_stderr}" "--bogus")
run_game(2 --headless --frames x5)
file(WRITE "${WORK}/bad.script" "1 down 10 10\n2 jump 3 4\n")
run_game(2 --headless --frames 5 --script bad.script --data-dir data)
expect_match(bad_script "the message" "${game_stderr}" "bad.script:2:")
run_game(2 --headless --data-dir data)

run_game(0 --version)
run_game(0 --help)
