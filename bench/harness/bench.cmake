# The real game headless, set up as the benchmarks need it (tests/ for the test-support helpers
# that need no test framework: the temporary folder and the bare engine).
add_library(bench_harness STATIC
    ${CMAKE_CURRENT_LIST_DIR}/battle_field.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_stats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_run.cpp
)
target_include_directories(bench_harness PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(bench_harness PUBLIC game resources)
gd_apply_warnings(bench_harness)
