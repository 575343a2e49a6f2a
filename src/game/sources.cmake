# The game library: platform services, game subsystems and content. Every folder lists its own
# sources in a sources.cmake of its own; a new folder is added here by name.
gd_include_folders(${CMAKE_SOURCE_DIR}/src sources.cmake
                   platform game/analytics game/app game/battle game/combat game/fog game/layout game/replay game/solver game/ui
                   content content/art content/templates)
