target_sources(game PRIVATE
    src/content/battle_scene.cpp
    src/content/catalogue.cpp
    src/content/creator_scene.cpp
    src/content/fog_plane.cpp
    src/content/menu_scene.cpp
    src/content/menu_widgets.cpp
    src/content/new_game_panel.cpp
    src/content/primitive_meshes.cpp
    src/content/replay_bar.cpp
    src/content/replays_scene.cpp
    src/content/scenes.cpp
    src/content/settings_screen.cpp
    src/content/star_row.cpp
    src/content/startup_scene.cpp
    src/content/tutorial_scene.cpp
    src/content/ui_kit.cpp
)
