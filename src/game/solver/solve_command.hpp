#pragma once

#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"

namespace game::solver {

/// `--solve mission N` / `--solve scenario I`: solves that layout on every core, prints the
/// report and the time it took to stdout, and returns the exit status (2 for a mission or
/// scenario that does not exist, with the reason on stderr). The scenes and resources must
/// already be in the engine's services.
int run_solve_command(engine::Engine& engine, const engine::Options& options);

}  // namespace game::solver
