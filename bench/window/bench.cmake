# The window's draw calls per frame, in real battles (needs a display: Xvfb in scripts/bench).
add_executable(draw_calls ${CMAKE_CURRENT_LIST_DIR}/draw_calls.cpp)
target_link_libraries(draw_calls PRIVATE bench_harness sdl_backend)
gd_apply_warnings(draw_calls)

# The first frame of a bare SDL + OpenGL window, the yardstick of the game's first frame.
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
target_link_libraries(bare_window PRIVATE sdl_backend)
gd_apply_warnings(bare_window)
