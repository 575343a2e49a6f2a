target_sources(engine_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/color_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pointer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toggle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_field_test.cpp
)
# Escape as the way back, through the game's own menus.
target_sources(game_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/escape_back_test.cpp)
