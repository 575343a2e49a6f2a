# The engine's sources: every folder lists its own in a sources.cmake of its own. Keep both sorted.
gd_include_folders(${CMAKE_SOURCE_DIR}/src/engine sources.cmake
                   audio core input json physics render runtime scene storage widgets)
