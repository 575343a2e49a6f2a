target_sources(game_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/art_meshes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art_palette_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/art_textures_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/catalogue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/colour_vision_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/menu_widgets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/new_game_panel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_assets_test.cpp)

# The built game, run from its first screen on the headless scripts of menu_scene_scripts/.
gd_add_game_script_test(Menus.HeadlessScriptsReachEveryMode $<TARGET_FILE:gravity-duel>
                        ${CMAKE_CURRENT_LIST_DIR}/menu_scene_scripts.cmake "game;headless-game" 300
                        -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/menu_scene_scripts)
# The sound test runs the synthesiser itself, twice, to see that it repeats byte for byte.
add_dependencies(game_tests gd-synth)
target_compile_definitions(game_tests PRIVATE GD_SYNTH_TOOL="$<TARGET_FILE:gd-synth>")
# The music is stored as Ogg Vorbis; the sound test decodes it to check what it holds.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
target_link_libraries(game_tests PRIVATE PkgConfig::VORBISFILE)
