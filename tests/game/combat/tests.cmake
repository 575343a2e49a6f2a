target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ai_learning_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_blind_play_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/go_spaceship_ai_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keyboard_aim_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/player_ship_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/plasma_shot_test.cpp
)
