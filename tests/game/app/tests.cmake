target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/app_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/launch_options_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/save_failure_notice_test.cpp
)
