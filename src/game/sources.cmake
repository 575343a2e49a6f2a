# The game library: platform services, game subsystems and content. Every folder lists its own
# sources in a sources.cmake of its own; a new folder is added here by name.
foreach(folder platform game/analytics game/app game/battle game/combat game/fog game/layout game/ui
               content content/art content/templates)
    include(${CMAKE_SOURCE_DIR}/src/${folder}/sources.cmake)
endforeach()
