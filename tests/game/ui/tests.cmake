target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/beside_interface_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/click_and_drag_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/localization_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_route_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tutorial_test.cpp
)
