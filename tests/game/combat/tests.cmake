target_sources(game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/go_spaceship_ai_test.cpp)
