target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/field_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shot_solver_test.cpp
)
