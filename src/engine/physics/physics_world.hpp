#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object_id.hpp"

namespace engine {

class CollisionVolume;
class RigidBody;
class Scene;

/// Collision layers, as bit masks. Volumes on the pick-surface layer are seen by ray casts only:
/// trigger contacts ignore them, so shots never end on the surface under the field.
namespace layers {
inline constexpr std::uint32_t standard = 1u << 0;
inline constexpr std::uint32_t pick_surface = 1u << 1;
inline constexpr std::uint32_t all = ~0u;
}  // namespace layers

/// The nearest volume that a ray met.
struct RayHit {
    vec3 point{0.0f};
    float distance = 0.0f;
    ObjectId object;  // the object that carries the volume
};

/// A trigger contact that began or ended, addressed to `self` about `other`. Every pair gives
/// two contacts, one for each side.
struct Contact {
    ObjectId self;
    ObjectId other;
    bool begins = true;
};

/// Trigger volumes, rigid bodies and ray casts on Bullet's collision world. Volumes and bodies
/// register themselves when they join a scene and leave when they are freed.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Registration, called by the components themselves (creation step and destructor). A
    /// removed volume leaves Bullet at once; the pairs it was in end at the next detection.
    void add_volume(CollisionVolume& volume);
    void remove_volume(CollisionVolume& volume);
    void add_body(RigidBody& body);
    void remove_body(RigidBody& body);

    /// Moves every active body by velocity × dt and turns it by angular velocity × dt.
    void integrate(float dt);
    /// Finds the overlapping pairs of active trigger volumes and buffers a contact for every pair
    /// that began or ended since the last call, in a deterministic order (by object creation).
    /// Volumes on the pick-surface layer never pair. A volume that stops taking part (switched
    /// off, object deactivated, removed or freed) ends its pairs at the next call.
    void detect_contacts();
    /// The contacts buffered since the last call, handed over.
    std::vector<Contact> take_contacts();

    /// The nearest active volume on `layer_mask` that the ray meets within `max_distance`, as
    /// the scene stands now (objects moved since the last detection are where they are now).
    /// `direction` need not be of unit length. A ray that starts inside a volume does not meet
    /// that volume. Nothing for a zero direction or a distance that is not positive and finite.
    std::optional<RayHit> ray_cast(vec3 origin, vec3 direction, float max_distance,
                                   std::uint32_t layer_mask = layers::all) const;

    /// Pairs overlapping at the last detection (for tests and the dump).
    std::size_t overlapping_pairs() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
