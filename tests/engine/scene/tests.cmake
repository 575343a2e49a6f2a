target_sources(engine_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/destruction_schedule_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/object_id_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_changes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/scene_test.cpp
)
