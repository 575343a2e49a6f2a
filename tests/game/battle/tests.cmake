target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/battle_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_manager_menus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mission_solvability_test.cpp
)

# The built game, run as a player would through the headless driver.
gd_add_game_script_test(Battle.HeadlessMissionWonThroughTheDriver $<TARGET_FILE:gravity-duel>
                        ${CMAKE_CURRENT_LIST_DIR}/headless_mission.cmake "game;headless-game" 180)

# Battles from the scripts in tests/data/battle, each checked for the outcome it is there for.
gd_add_game_script_test(Battle.ScriptedCasesThroughTheDriver $<TARGET_FILE:gravity-duel>
                        ${CMAKE_CURRENT_LIST_DIR}/battle_scripts.cmake "game;headless-game" 300
                        -DSCRIPTS=${CMAKE_SOURCE_DIR}/tests/data/battle)
