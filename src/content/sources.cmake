target_sources(game PRIVATE
    src/content/catalogue.cpp
    src/content/primitive_meshes.cpp
    src/content/scenes.cpp
    src/content/startup_scene.cpp
)
