#include "engine/physics/physics_world_impl.hpp"

namespace engine {

namespace {

// The nearest volume whose layer is on the mask. Every volume in the world is live (sync takes
// the others out), so the layer is all that is left to check.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t layer_mask)
        : ClosestRayResultCallback(from, to), mask(layer_mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return (entry_of(object).volume->layer & mask) != 0;
    }

    std::uint32_t mask;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::ray_cast(vec3 origin, vec3 direction, float max_distance,
                                             std::uint32_t layer_mask) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(max_distance > 0.0f) || !std::isfinite(max_distance) || !finite(origin) ||
        !finite(direction))
        return std::nullopt;
    // Rays are cast between detections (aiming, the editor): objects may have moved, grown or
    // been switched off since the last one.
    m_impl->sync_all();
    m_impl->hand_boxes_to_bullet();
    for (LiveVolume& volume : m_impl->live)
        if (volume.in_world) place_in_bullet(volume);
    const btVector3 from = to_bullet(origin);
    const btVector3 to = to_bullet(origin + direction / length * max_distance);
    LayerRayCallback callback(from, to, layer_mask);
    m_impl->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return RayHit{from_bullet(callback.m_hitPointWorld), callback.m_closestHitFraction * max_distance,
                  m_impl->live[entry_of(callback.m_collisionObject).live_index].object};
}

}  // namespace engine
