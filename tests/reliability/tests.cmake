# Reliability: saves under failing disks and kills, damaged and absurd files, long runs.
gd_add_test_suite(reliability_tests reliability game test_support)

# Saves one file until it is killed; the crash-safety test forks and kills it.
add_executable(gd_save_loop ${CMAKE_CURRENT_LIST_DIR}/save_loop.cpp)
target_include_directories(gd_save_loop PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(gd_save_loop PRIVATE engine)
gd_apply_warnings(gd_save_loop)
add_dependencies(reliability_tests gd_save_loop)

target_sources(reliability_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/absurd_scenario_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/crash_safety_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/damaged_save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/data_folder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/profile_save_faults_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scenario_save_faults_test.cpp
)
target_compile_definitions(reliability_tests PRIVATE GD_SAVE_LOOP="$<TARGET_FILE:gd_save_loop>"
                                                    GD_GAME="$<TARGET_FILE:gravity-duel>")
add_dependencies(reliability_tests gravity-duel)

# Writes the random input of a soak run (scripts/soak).
add_executable(gd_soak_script ${CMAKE_CURRENT_LIST_DIR}/soak_script.cpp)
target_link_libraries(gd_soak_script PRIVATE engine)
gd_apply_warnings(gd_soak_script)

# A short version of the long runs for every test run: a few thousand frames of random play per
# way into the game. The fuzzing smoke run needs a clang tree of its own: .ci/run starts it after
# the suite.
add_test(NAME Reliability.SoakShort
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/soak 3000 --no-build --no-tsan --build-dir ${CMAKE_BINARY_DIR})
set_tests_properties(Reliability.SoakShort PROPERTIES LABELS soak TIMEOUT 900)
