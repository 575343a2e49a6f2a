# Reliability: saves under failing disks and kills, damaged and absurd files, long runs.
gd_add_test_suite(reliability_tests reliability game)

# Saves one file until it is killed; the crash-safety test forks and kills it.
add_executable(gd_save_loop ${CMAKE_CURRENT_LIST_DIR}/save_loop.cpp)
target_include_directories(gd_save_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(gd_save_loop PRIVATE engine)
gd_apply_warnings(gd_save_loop)
add_dependencies(reliability_tests gd_save_loop)

target_sources(reliability_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/absurd_scenario_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/crash_safety_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_save_faults_test.cpp
)
target_compile_definitions(reliability_tests PRIVATE GD_SAVE_LOOP="$<TARGET_FILE:gd_save_loop>")
