# The SDL backend. Unit tests that need no display run with the other suites; the window tests
# open real windows under Xvfb and check the pixels they draw.

# The renderer's demo scene, shared by the demo program and the window tests.
add_library(window_demo_scene STATIC
    ${CMAKE_CURRENT_LIST_DIR}/demo_art.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_scene.cpp)
target_link_libraries(window_demo_scene PUBLIC engine PRIVATE PkgConfig::STB)
gd_apply_warnings(window_demo_scene)

add_executable(window-demo ${CMAKE_CURRENT_LIST_DIR}/window_demo_main.cpp)
target_link_libraries(window-demo PRIVATE window_demo_scene sdl_backend)
gd_apply_warnings(window-demo)

gd_add_test_suite(sdl_backend_tests backend sdl_backend window_demo_scene)
target_sources(sdl_backend_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/burst_sparks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/controller_pointer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/draw_policy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_translator_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_pacer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gpu_cache_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mixer_audio_device_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_preparation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_device_services_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_rasterizer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_memory_test.cpp)

# Window tests: one Xvfb for the whole program, which opens its windows one after another.
add_executable(window_tests
    ${CMAKE_CURRENT_LIST_DIR}/fog_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/renderer_test.cpp)
target_include_directories(window_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(window_tests PRIVATE sdl_backend window_demo_scene game resources PkgConfig::STB
                      GTest::gtest GTest::gtest_main)
gd_apply_warnings(window_tests)

find_program(GD_XVFB_RUN xvfb-run)
find_program(GD_XDOTOOL xdotool)
if(GD_XVFB_RUN)
    # The renderer's own scenes, and the real game's battles (which take longer), each within
    # its own time limit.
    add_test(NAME Window.UnderXvfb
             COMMAND ${GD_XVFB_RUN} -a -s "-screen 0 1920x1080x24 -nolisten tcp"
                     $<TARGET_FILE:window_tests> --gtest_brief=1 --gtest_filter=-*Fog*)
    add_test(NAME Window.GameUnderXvfb
             COMMAND ${GD_XVFB_RUN} -a -s "-screen 0 1920x1080x24 -nolisten tcp"
                     $<TARGET_FILE:window_tests> --gtest_brief=1 --gtest_filter=*Fog*)
    set_tests_properties(Window.UnderXvfb Window.GameUnderXvfb PROPERTIES
        LABELS window
        TIMEOUT 300
        # xvfb-run -a picks a free display by trying; two at once can pick the same one.
        RESOURCE_LOCK xvfb
        ENVIRONMENT "SDL_AUDIODRIVER=dummy;MESA_SHADER_CACHE_DISABLE=true;GD_XDOTOOL=${GD_XDOTOOL};ASAN_OPTIONS=detect_leaks=0")
else()
    message(WARNING "xvfb-run not found: the window tests are not registered (scripts/setup installs xvfb)")
endif()
