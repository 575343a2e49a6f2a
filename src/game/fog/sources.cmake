target_sources(game PRIVATE
    src/game/fog/fog_of_war_manager.cpp
    src/game/fog/vertex_grid.cpp
)
