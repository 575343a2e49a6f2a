target_sources(engine_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/driver_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dump_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/script_test.cpp
)

# The built game, run as a user would: a headless run that writes a dump, and the exit status
# of a bad command line and of a bad script.
add_test(NAME Runtime.HeadlessBinaryEndToEnd
         COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gravity-duel>
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/runtime_end_to_end
                 -P ${CMAKE_CURRENT_LIST_DIR}/headless_end_to_end.cmake)
set_tests_properties(Runtime.HeadlessBinaryEndToEnd PROPERTIES LABELS "engine;headless-game" TIMEOUT 120)
