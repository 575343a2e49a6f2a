target_sources(game PRIVATE
    src/content/catalogue.cpp
    src/content/fog_plane.cpp
    src/content/primitive_meshes.cpp
    src/content/scenes.cpp
    src/content/startup_scene.cpp
    src/content/ui_kit.cpp
)
