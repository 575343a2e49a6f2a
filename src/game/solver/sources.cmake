target_sources(game PRIVATE
    src/game/solver/field_check.cpp
    src/game/solver/shot_range.cpp
    src/game/solver/shot_solver.cpp
    src/game/solver/solve_command.cpp
    src/game/solver/solve_report.cpp
)
