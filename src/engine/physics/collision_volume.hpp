#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// A trigger volume on a scene object: a sphere or a box in the object's local space, scaled
/// with the object. Every volume in this game is a trigger: it reports contacts and never pushes.
class CollisionVolume final : public ComponentOf<CollisionVolume> {
public:
    enum class Shape { sphere, box };

    /// Settings for a sphere or a box, to add to an object or a template node.
    static CollisionVolume sphere(float radius, std::uint32_t layer = layers::standard);
    static CollisionVolume box(vec3 half_extents, std::uint32_t layer = layers::standard);

    Shape shape = Shape::sphere;
    float radius = 0.5f;           // sphere, local units
    vec3 half_extents{0.5f};       // box, local units
    vec3 center{0.0f};             // local offset
    std::uint32_t layer = layers::standard;
    /// The volume holds nearly every other one (the field's boundary): each volume is then tested
    /// against it directly, instead of through the broadphase, where it would pair with all of
    /// them in every detection. Contacts are the same either way.
    bool encloses = false;

    CollisionVolume() = default;
    CollisionVolume(const CollisionVolume& other);
    ~CollisionVolume() override;

    void on_create() override;
    void dump_fields(Json& out) const override;

    /// True while the volume takes part in contacts and ray casts: registered with a scene,
    /// enabled, not removed, and its object active in the hierarchy.
    bool live() const;

    /// Bullet's side of the volume, owned by the physics world; null while not registered
    /// (templates, copies not yet in a scene).
    void* native = nullptr;
};

}  // namespace engine
