# Reads the benchmarks' JSON results and prints one table: figure, measured, target, result.
add_executable(bench_table ${CMAKE_CURRENT_LIST_DIR}/bench_table.cpp)
target_link_libraries(bench_table PRIVATE nlohmann_json::nlohmann_json)
gd_apply_warnings(bench_table)
