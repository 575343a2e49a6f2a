# --version names the commit the game was built from. The commit can change without CMake
# running again, so it is read at every build, by cmake/write_build_commit.cmake.
find_package(Git QUIET)
set(GD_BUILD_COMMIT_CPP "${CMAKE_BINARY_DIR}/generated/build_commit.cpp")
add_custom_target(build-commit
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DGIT=${GIT_EXECUTABLE}
            -DOUTPUT=${GD_BUILD_COMMIT_CPP} -P ${CMAKE_SOURCE_DIR}/cmake/write_build_commit.cmake
    BYPRODUCTS "${GD_BUILD_COMMIT_CPP}"
    COMMENT "Reading the commit of the source"
    VERBATIM)
target_sources(gravity-duel PRIVATE "${GD_BUILD_COMMIT_CPP}")
add_dependencies(gravity-duel build-commit)
