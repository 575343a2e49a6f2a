# The browser build's tests, label `web`: the headless tests that drive the built game run again
# on its browser machine code under node, and the page is played in headless Chromium.
set(GD_TESTS "${CMAKE_SOURCE_DIR}/tests")
include(${GD_TESTS}/support/headless_game.cmake)

gd_add_game_script_test(Web.HeadlessBinaryEndToEnd ${GD_NODE_GAME}
                        ${GD_TESTS}/engine/runtime/headless_end_to_end.cmake web 600)
gd_add_game_script_test(Web.HeadlessMissionWonThroughTheDriver ${GD_NODE_GAME}
                        ${GD_TESTS}/game/battle/headless_mission.cmake web 600)
gd_add_game_script_test(Web.HeadlessScriptsReachEveryMode ${GD_NODE_GAME}
                        ${GD_TESTS}/content/menu_scene_scripts.cmake web 600
                        -DSCRIPTS=${GD_TESTS}/content/menu_scene_scripts)
gd_add_game_script_test(Web.SolverOnOneThread ${GD_NODE_GAME}
                        ${CMAKE_CURRENT_LIST_DIR}/solve_on_one_thread.cmake web 600)
# With GD_WEB_SHOTS set in the environment, the page's screenshots are kept in that folder.
add_test(NAME Web.PagePlayedInChromium
         COMMAND /usr/bin/node ${CMAKE_CURRENT_LIST_DIR}/page_in_chromium.mjs ${GD_PAGE_DIR}
                 ${CMAKE_BINARY_DIR}/tests/chromium)
set_tests_properties(Web.PagePlayedInChromium PROPERTIES LABELS web TIMEOUT 600)
