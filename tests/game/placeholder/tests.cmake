target_sources(game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/placeholder_test.cpp)
