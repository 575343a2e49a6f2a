target_sources(engine_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/storage_faults_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/storage_test.cpp
)
