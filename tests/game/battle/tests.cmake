target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../../support/battle_game.cpp
    ${CMAKE_CURRENT_LIST_DIR}/battle_flow_test.cpp
)
