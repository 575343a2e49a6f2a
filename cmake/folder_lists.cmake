# Sources and tests are listed by folder, by name, each folder in a list file of its own. A folder
# whose list file is missing from its parent's list would silently not be built, so every list
# file is included through gd_include_folders, and gd_check_folders_listed refuses at configure
# time a list file that nothing included.

# Includes <root>/<folder>/<list name> for every folder, in the caller's scope.
macro(gd_include_folders root list_name)
    foreach(gd_folder ${ARGN})
        set_property(GLOBAL APPEND PROPERTY GD_INCLUDED_LISTS "${root}/${gd_folder}/${list_name}")
        include("${root}/${gd_folder}/${list_name}")
    endforeach()
endmacro()

# Refuses a <list name> file under <tree> of the source folder that no list included; the
# folders named after OTHER_BUILDS belong to another kind of build (the browser's tests).
function(gd_check_folders_listed tree list_name)
    cmake_parse_arguments(PARSE_ARGV 2 check "" "" OTHER_BUILDS)
    get_property(included GLOBAL PROPERTY GD_INCLUDED_LISTS)
    file(GLOB_RECURSE present "${CMAKE_SOURCE_DIR}/${tree}/*/${list_name}")
    foreach(other IN LISTS check_OTHER_BUILDS)
        list(FILTER present EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${tree}/${other}/")
    endforeach()
    foreach(found IN LISTS present)
        if(NOT found IN_LIST included)
            message(FATAL_ERROR "${found} is included by no folder list: add its folder to the list of "
                                "its parent (src/engine/sources.cmake, src/game/sources.cmake, "
                                "tests/CMakeLists.txt or CMakeLists.txt)")
        endif()
    endforeach()
endfunction()
