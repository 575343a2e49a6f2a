target_sources(game PRIVATE
    src/game/layout/creator_leave_guard.cpp
    src/game/layout/go_obstacle_planet.cpp
    src/game/layout/layout_builder.cpp
    src/game/layout/papelera.cpp
    src/game/layout/pick_ray.cpp
    src/game/layout/planet_placement.cpp
    src/game/layout/reallocate.cpp
    src/game/layout/scenario_file.cpp
    src/game/layout/scenario_import.cpp
    src/game/layout/scenario_list.cpp
    src/game/layout/scenario_records.cpp
    src/game/layout/scenario_undo.cpp
    src/game/layout/share_code.cpp
)
