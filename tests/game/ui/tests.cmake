target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/localization_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_test.cpp
)
