target_sources(game PRIVATE
    src/content/battle_pause_control.cpp
    src/content/battle_scene.cpp
    src/content/scenes.cpp
)
