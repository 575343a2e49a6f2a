# The window's draw calls per frame, in real battles (needs a display: Xvfb in scripts/bench).
add_executable(draw_calls ${CMAKE_CURRENT_LIST_DIR}/draw_calls.cpp)
target_link_libraries(draw_calls PRIVATE bench_harness sdl_backend)
gd_apply_warnings(draw_calls)
