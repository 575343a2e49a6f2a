target_sources(engine_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/driver_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dump_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_test.cpp
)

# The built game, run as a user would: a headless run that writes a dump, and the exit status
# of a bad command line and of a bad script.
gd_add_game_script_test(Runtime.HeadlessBinaryEndToEnd $<TARGET_FILE:gravity-duel>
                        ${CMAKE_CURRENT_LIST_DIR}/headless_end_to_end.cmake "engine;headless-game" 120)
