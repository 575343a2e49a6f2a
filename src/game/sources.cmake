# The game library: platform services, game subsystems and content. Each folder lists its own
# sources in a sources.cmake of its own.
file(GLOB GD_GAME_LISTS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/platform/sources.cmake
     ${CMAKE_SOURCE_DIR}/src/game/*/sources.cmake
     ${CMAKE_SOURCE_DIR}/src/content/sources.cmake
     ${CMAKE_SOURCE_DIR}/src/content/*/sources.cmake)
foreach(list_file IN LISTS GD_GAME_LISTS)
    include(${list_file})
endforeach()
