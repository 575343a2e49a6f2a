# The game's look and sound made in code: meshes, textures, materials, palette and sound files.
target_sources(game PRIVATE
    src/content/art/art_library.cpp
    src/content/art/canvas.cpp
    src/content/art/effect_meshes.cpp
    src/content/art/materials.cpp
    src/content/art/mesh_builder.cpp
    src/content/art/noise_textures.cpp
    src/content/art/palette.cpp
    src/content/art/shapes.cpp
    src/content/art/ship_models.cpp
    src/content/art/sound_library.cpp
    src/content/art/sprite_textures.cpp
    src/content/art/star_sprites.cpp
)
target_link_libraries(game PRIVATE PkgConfig::STB)
