target_sources(engine_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/quick_overlap_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ray_cast_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rigid_body_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/swept_spheres_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trigger_contact_test.cpp
)
# The quick overlap tests are checked against Bullet's own answers.
target_link_libraries(engine_tests PRIVATE PkgConfig::BULLET)
