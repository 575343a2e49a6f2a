#pragma once

namespace engine {
class Scene;
}

namespace game {
class GameManager;
struct GamesConfig;
}  // namespace game

namespace game::replay {

/// Every battle is recorded or, when a replay was asked for, played back. The battle controller
/// calls this at its start step, before the battle's first random draw: the random source is
/// seeded from the recorded seed, so a battle plays the same whatever ran before it.
void battle_starting(GameManager& manager);
/// And this once the ships and planets of the battle are placed.
void battle_built(GameManager& manager);
/// The saved scenarios the starting battle picks its layout from: the replay's own while one
/// is played back, the player's otherwise.
GamesConfig scenarios_for_battle(GameManager& manager);
/// True while the scene plays a replay back: its results are not the player's progress.
bool watching(const engine::Scene& scene);

}  // namespace game::replay
