#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace game {

/// Tells the players what a power-up just gave: a short message in the colour of the player who
/// took it ("Double shot × 3", "Extra life", "No trace for the opponent × 3"). `power_up` is the
/// power-up's name ("Bullet", "health", "NoTrace"); another name shows nothing.
void announce_power_up(engine::Scene& scene, const std::string& power_up, int taker);

}  // namespace game
