target_sources(game PRIVATE
    src/game/battle/battle_pause_control.cpp
    src/game/battle/battle_text.cpp
    src/game/battle/game_manager.cpp
    src/game/battle/game_manager_analytics.cpp
    src/game/battle/game_manager_fog.cpp
    src/game/battle/game_manager_layout.cpp
    src/game/battle/game_manager_menus.cpp
    src/game/battle/game_manager_navigation.cpp
    src/game/battle/game_manager_panels.cpp
    src/game/battle/game_manager_scoring.cpp
    src/game/battle/owed_shots.cpp
    src/game/battle/player_color.cpp
    src/game/battle/power_up_message.cpp
    src/game/battle/scenario_sharing.cpp
)
