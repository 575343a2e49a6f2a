target_sources(game PRIVATE
    src/game/layout/go_obstacle_planet.cpp
    src/game/layout/scenario_records.cpp
)
