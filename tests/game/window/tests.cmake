# The real game in a real window under Xvfb: what the player sees, checked on the drawn pixels
# and on where the widgets and ships land on windows of every shape.
add_executable(game_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/draw_state_log.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_states_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_window.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_contrast_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/panel_opacity_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_shapes_test.cpp)
target_include_directories(game_window_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(game_window_tests PRIVATE game sdl_backend resources PkgConfig::STB ${CMAKE_DL_LIBS}
                      GTest::gtest GTest::gtest_main)
gd_apply_warnings(game_window_tests)

find_program(GD_XVFB_RUN xvfb-run)
if(GD_XVFB_RUN)
    # Each suite on its own, so that they can run side by side: each looks for a free display from
    # a first number of its own, far from the others' (a fixed display fails whenever another
    # run on the machine holds it).
    foreach(part IN ITEMS PanelContrast:200 ScreenShapes:300 PanelOpacity:400 DrawStates:500)
        string(REPLACE ":" ";" fields ${part})
        list(GET fields 0 suite)
        list(GET fields 1 display)
        add_test(NAME GameWindow.${suite}
                 COMMAND ${GD_XVFB_RUN} -a -n ${display} -s "-screen 0 2600x1200x24 -nolisten tcp"
                         $<TARGET_FILE:game_window_tests> --gtest_brief=1 --gtest_filter=*${suite}*)
        set_tests_properties(GameWindow.${suite} PROPERTIES
            LABELS window
            TIMEOUT 1500
            ENVIRONMENT "SDL_AUDIODRIVER=dummy;MESA_SHADER_CACHE_DISABLE=true;ASAN_OPTIONS=detect_leaks=0")
    endforeach()
endif()
