target_sources(game PRIVATE
    src/content/fog_plane.cpp
    src/content/scenes.cpp
    src/content/ui_kit.cpp
)
