add_executable(art_bench ${CMAKE_CURRENT_LIST_DIR}/art_bench.cpp)
target_link_libraries(art_bench PRIVATE game benchmark::benchmark benchmark::benchmark_main)
gd_apply_warnings(art_bench)
