target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/battle_flow_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_manager_menus_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mission_solvability_test.cpp
)

# The built game, run as a player would through the headless driver.
add_test(NAME Battle.HeadlessMissionWonThroughTheDriver
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gravity-duel>
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/battle_headless_mission
                 -P ${CMAKE_CURRENT_LIST_DIR}/headless_mission.cmake)
set_tests_properties(Battle.HeadlessMissionWonThroughTheDriver PROPERTIES LABELS "game;headless-game" TIMEOUT 180)

# Battles from the scripts in tests/data/battle, each checked for the outcome it is there for.
add_test(NAME Battle.ScriptedCasesThroughTheDriver
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gravity-duel> -DSCRIPTS=${CMAKE_SOURCE_DIR}/tests/data/battle
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/battle_scripts
                 -P ${CMAKE_CURRENT_LIST_DIR}/battle_scripts.cmake)
set_tests_properties(Battle.ScriptedCasesThroughTheDriver PROPERTIES LABELS "game;headless-game" TIMEOUT 300)
