# The whole game headless, as the game's and the reliability tests drive it.
add_library(test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_battle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_menus.cpp
)
target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(test_support PUBLIC game resources GTest::gtest)
gd_apply_warnings(test_support)
target_link_libraries(game_tests PRIVATE test_support)
