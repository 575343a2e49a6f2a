target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/replay_analytics_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_record_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_library_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_playback_test.cpp
)
target_compile_definitions(game_tests PRIVATE GD_REPLAY_DATA="${CMAKE_SOURCE_DIR}/tests/data/replays")
