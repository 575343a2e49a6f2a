# The engine's costs that grow with the scene: trigger detection, lookups, timed destruction.
add_executable(engine_bench
    ${CMAKE_CURRENT_LIST_DIR}/json_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trace_bench.cpp
)
target_link_libraries(engine_bench PRIVATE bench_harness benchmark::benchmark benchmark::benchmark_main)
gd_apply_warnings(engine_bench)
