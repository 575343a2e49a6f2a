#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/layout/scenario_records.hpp"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace game {
class GameManager;
}

namespace game::replay {

/// What the recorder and the player read off a battle.

/// The battle's main camera; none in a scene without one.
const engine::Camera* battle_camera(const engine::Scene& scene);
/// Shots fired in this battle so far, by both sides.
std::int64_t shots_fired(const GameManager& manager);
/// When the round is over (a ship is gone and the end-of-match panel is up): "Victory" or
/// "Defeat" against the computer, "Player 1" or "Player 2" for the winner of two players.
std::optional<std::string> round_result(const GameManager& manager, std::int32_t mode);
/// The planets placed so far, in creation order (they tag themselves only at their start).
std::vector<PlanetConfig> placed_planets(const engine::Scene& scene);

}  // namespace game::replay
