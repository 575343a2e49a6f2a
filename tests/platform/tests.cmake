target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/desktop_sound_pool_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/local_analytics_client_test.cpp
)

# The analytics readiness flag is written on the client's worker thread: a small suite of its
# own, built from the few sources it needs with ThreadSanitizer, which cannot share a binary
# with the address sanitizer the other suites use.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS -fsanitize=thread)
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=thread)
check_cxx_source_compiles("int main() { return 0; }" GD_HAVE_TSAN)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(GD_HAVE_TSAN)
    add_executable(analytics_tsan_tests
        ${CMAKE_CURRENT_LIST_DIR}/analytics_tsan_test.cpp
        ${CMAKE_SOURCE_DIR}/src/game/app/analytics_check.cpp
        ${CMAKE_SOURCE_DIR}/src/platform/local_analytics_client.cpp
        ${CMAKE_SOURCE_DIR}/src/engine/json/json.cpp
        ${CMAKE_SOURCE_DIR}/src/engine/storage/storage.cpp)
    # Replace, not add to, the directory's sanitizer flags.
    set_property(TARGET analytics_tsan_tests PROPERTY COMPILE_OPTIONS -fsanitize=thread -fno-omit-frame-pointer)
    set_property(TARGET analytics_tsan_tests PROPERTY LINK_OPTIONS -fsanitize=thread)
    target_include_directories(analytics_tsan_tests PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(analytics_tsan_tests PRIVATE nlohmann_json::nlohmann_json Threads::Threads GTest::gtest
                                                       GTest::gtest_main)
    gd_apply_warnings(analytics_tsan_tests)
    gtest_discover_tests(analytics_tsan_tests DISCOVERY_TIMEOUT 120 PROPERTIES LABELS "platform;tsan"
                         ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1")
endif()
