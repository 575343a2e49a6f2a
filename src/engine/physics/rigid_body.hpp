#pragma once

#include <cstddef>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Moves its object: every physics step adds velocity × dt to the world position and turns the
/// object by angular velocity × dt (radians per second about the world axes). Nothing else acts on
/// it: no gravity of its own, no drag, no collision response.
class RigidBody final : public ComponentOf<RigidBody> {
public:
    vec3 velocity{0.0f};
    vec3 angular_velocity{0.0f};

    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    void on_create() override;
    void dump_fields(Json& out) const override;

    /// The rotation of the body's object in Euler degrees.
    vec3 euler() const;
    void set_euler(vec3 degrees);
    vec3 position() const;

    /// True while the physics step moves the body: enabled, not removed, object active.
    bool live() const;

private:
    friend class PhysicsWorld;
    bool m_registered = false;
    std::size_t m_slot = 0;  // position in the physics world's body list while registered
};

}  // namespace engine
