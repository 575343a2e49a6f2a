target_sources(game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/fog_of_war_manager_test.cpp)
