# The game's frame budget: the battle's logic frame, the fog, the start-up; the shot solver and
# the verification of a replay.
add_executable(game_bench
    ${CMAKE_CURRENT_LIST_DIR}/battle_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fog_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/replay_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/solver_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp
)
target_link_libraries(game_bench PRIVATE bench_harness benchmark::benchmark benchmark::benchmark_main)
gd_apply_warnings(game_bench)

# Peak resident memory of a full battle, in a process of its own so that nothing else counts.
add_executable(battle_memory ${CMAKE_CURRENT_LIST_DIR}/battle_memory.cpp)
target_link_libraries(battle_memory PRIVATE bench_harness)
gd_apply_warnings(battle_memory)

# A frame-by-frame digest of the benchmark's battle, to show that an optimisation changed nothing.
add_executable(battle_digest ${CMAKE_CURRENT_LIST_DIR}/battle_digest.cpp)
target_link_libraries(battle_digest PRIVATE bench_harness)
gd_apply_warnings(battle_digest)

# The first start of a process, to the first frame of the main menu (scripts/bench runs it in
# several fresh processes).
add_executable(startup_time ${CMAKE_CURRENT_LIST_DIR}/startup_time.cpp)
target_link_libraries(startup_time PRIVATE bench_harness)
gd_apply_warnings(startup_time)
