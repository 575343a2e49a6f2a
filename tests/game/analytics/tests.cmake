target_sources(game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/analytics_events_test.cpp)
