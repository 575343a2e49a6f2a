# The engine's sources: every folder lists its own in a sources.cmake of its own. Keep both sorted.
foreach(folder audio core input json physics render runtime scene storage widgets)
    include(src/engine/${folder}/sources.cmake)
endforeach()
