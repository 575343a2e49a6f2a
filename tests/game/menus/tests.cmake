target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/button_text_contrast_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/decor_and_bin_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/escape_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_navigation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/missions_tutorial_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/new_game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/showcase_test.cpp
)

# The built game, run from its first screen on the headless scripts of tests/game/menus/scripts.
add_test(NAME Menus.HeadlessScriptsReachEveryMode
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gravity-duel> -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/scripts
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/menu_scripts -P ${CMAKE_CURRENT_LIST_DIR}/menu_scripts.cmake)
set_tests_properties(Menus.HeadlessScriptsReachEveryMode PROPERTIES LABELS game TIMEOUT 300)
