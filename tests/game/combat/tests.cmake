target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ai_learning_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/go_bullet_plasma_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/go_spaceship_ai_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/go_spaceship_playable_test.cpp
)
