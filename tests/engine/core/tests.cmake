target_sources(engine_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/log_test.cpp)
