target_sources(game PRIVATE
    src/game/combat/ai_levels.cpp
    src/game/combat/aim_keys.cpp
    src/game/combat/aim_readout.cpp
    src/game/combat/go_bullet_plasma.cpp
    src/game/combat/go_spaceship_ai.cpp
    src/game/combat/go_spaceship_playable.cpp
)
