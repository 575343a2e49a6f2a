# The browser build's tests, label `web`: the headless tests that drive the built game run again
# on its browser machine code under node, and the page is played in headless Chromium.
set(GD_TESTS "${CMAKE_SOURCE_DIR}/tests")
set(GD_WEB_WORK "${CMAKE_BINARY_DIR}/tests")

add_test(NAME Web.HeadlessBinaryEndToEnd
         COMMAND ${CMAKE_COMMAND} -DGAME=${GD_NODE_GAME} -DWORK=${GD_WEB_WORK}/end_to_end
                 -P ${GD_TESTS}/engine/runtime/headless_end_to_end.cmake)
add_test(NAME Web.HeadlessMissionWonThroughTheDriver
         COMMAND ${CMAKE_COMMAND} -DGAME=${GD_NODE_GAME} -DWORK=${GD_WEB_WORK}/mission
                 -P ${GD_TESTS}/game/battle/headless_mission.cmake)
add_test(NAME Web.HeadlessScriptsReachEveryMode
         COMMAND ${CMAKE_COMMAND} -DGAME=${GD_NODE_GAME} -DSCRIPTS=${GD_TESTS}/content/menu_scene_scripts
                 -DWORK=${GD_WEB_WORK}/menu_scripts -P ${GD_TESTS}/content/menu_scene_scripts.cmake)
# With GD_WEB_SHOTS set in the environment, the page's screenshots are kept in that folder.
add_test(NAME Web.PagePlayedInChromium
         COMMAND /usr/bin/node ${CMAKE_CURRENT_LIST_DIR}/page_in_chromium.mjs ${GD_PAGE_DIR}
                 ${GD_WEB_WORK}/chromium)
set_tests_properties(Web.HeadlessBinaryEndToEnd Web.HeadlessMissionWonThroughTheDriver
                     Web.HeadlessScriptsReachEveryMode Web.PagePlayedInChromium
                     PROPERTIES LABELS web TIMEOUT 600)
