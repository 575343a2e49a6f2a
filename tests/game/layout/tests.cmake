target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/folder_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/go_obstacle_planet_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/layout_builder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/papelera_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/planet_placement_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_list_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_records_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/share_code_test.cpp
)
