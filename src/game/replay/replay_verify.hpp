#pragma once

#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"

namespace game::replay {

/// `--verify-replay FILE`: plays the replay headless, through the real game from its start-up,
/// and checks every digest. Returns the exit status: 0 when all match, 1 when one differs (the
/// battle frame is printed), 2 when the file is not a replay this game can play (the message
/// says why, and names both rules versions when they differ). Unless --data-dir is given the
/// run uses a fresh folder of its own, so that nothing of the player's takes part.
int verify_replay(engine::Engine& engine, const engine::Options& options, const std::string& first_scene);

}  // namespace game::replay
