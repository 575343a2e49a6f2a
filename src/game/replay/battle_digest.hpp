#pragma once

#include <cstdint>

namespace engine {
class Scene;
}

namespace game::replay {

/// A hash of the battle's state, bit for bit: every object's name, tag, position and rotation,
/// every shot's speed and the fog's alphas; widgets (objects with a rectangle layout) are left
/// out. Two runs with equal digests are in the same state.
std::uint64_t battle_digest(engine::Scene& scene);

}  // namespace game::replay
