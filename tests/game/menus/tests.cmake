target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/menu_game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_navigation_test.cpp
)
