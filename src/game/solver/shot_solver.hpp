#pragma once

#include "engine/scene/scene_registry.hpp"
#include "engine/storage/resources.hpp"
#include "game/layout/scenario_records.hpp"
#include "game/solver/solve_report.hpp"

namespace game::solver {

/// Fires one shot of the first player per aim of `grid` at the computer's ship on `layout`,
/// each in a fresh battle of the real game built from `scenes` and `resources`, spread over
/// `workers` threads (0: one per core; a single worker runs on the calling thread). Each worker
/// owns its own game; nothing of the calling game is touched, so it may be called from inside a
/// running scene.
SolveReport solve(const engine::SceneRegistry& scenes, const engine::Resources& resources, const GameConfig& layout,
                  const AimGrid& grid = {}, unsigned workers = 0);

}  // namespace game::solver
