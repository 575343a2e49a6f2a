/*
 * Keeps a body on the physics world's list of raw pointers from its creation step to its
 * destructor, and passes pose calls to its object.
 */
#include "engine/physics/rigid_body.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

// A copy carries the settings only: it joins the physics world when its own creation step runs.
RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other), velocity(other.velocity), angular_velocity(other.angular_velocity) {}

RigidBody::~RigidBody() {
    // Needs the object and its scene still alive; a body that never registered touches neither.
    if (m_registered) object().scene().physics().remove_body(*this);
}

void RigidBody::on_create() {
    if (!m_registered) scene().physics().add_body(*this);
}

void RigidBody::dump_fields(Json& out) const {
    out["velocity"] = Json::array({velocity.x, velocity.y, velocity.z});
    out["angular_velocity"] = Json::array({angular_velocity.x, angular_velocity.y, angular_velocity.z});
}

vec3 RigidBody::euler() const { return object().euler(); }

void RigidBody::set_euler(vec3 degrees) { object().set_euler(degrees); }

vec3 RigidBody::position() const { return object().position(); }

// Asked by integrate every step: a disabled body keeps its slot and velocities, and moves again
// once enabled.
bool RigidBody::live() const {
    return m_registered && enabled() && !removed() && object().active_in_hierarchy();
}

}  // namespace engine
