#pragma once

#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/scene.hpp"

namespace game {

/// How far a pick ray reaches from the camera, in field units.
inline constexpr float pick_ray_length = 100.0f;

/// What a pick ray met first. `object` is a borrow for the current frame.
struct PickHit {
    engine::vec3 point{0.0f};
    engine::SceneObject* object = nullptr;
};

/// Casts a ray from the camera of the scene object "Main Camera" through a screen point
/// (pixels, origin top left) against every collision volume, the pick surface included.
/// Nothing when it meets no volume within pick_ray_length, or the scene has no such camera.
std::optional<PickHit> cast_pick_ray(engine::Scene& scene, engine::vec2 screen_point);

}  // namespace game
