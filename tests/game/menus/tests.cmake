target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/decor_and_bin_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_navigation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/missions_tutorial_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/new_game_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/showcase_test.cpp
)
