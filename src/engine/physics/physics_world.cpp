#include "engine/physics/physics_world.hpp"

#include <cmath>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/physics/physics_world_impl.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

// Bullet's broadphase looks for no pairs of its own as boxes move: the engine pairs the volumes
// (collect_pairs), and the broadphase only serves ray casts.
PhysicsWorld::Impl::Impl() { broadphase.m_deferedcollide = true; }

PhysicsWorld::Impl::~Impl() {
    // Volumes normally leave before the world does; any left must not outlive it inside Bullet.
    for (LiveVolume& volume : live) leave_world(volume);
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add_volume(CollisionVolume& volume) {
    ENGINE_ASSERT(volume.native == nullptr, "collision volume registered twice");
    Impl& impl = *m_impl;
    VolumeEntry& entry = impl.volumes.make();
    LiveVolume& live = impl.live.emplace_back();
    live.entry = &entry;
    live.volume = &volume;
    live.object = volume.object().id();
    live.order = volume.object().creation_order();
    live.place = entry.place;
    entry.volume = &volume;
    entry.live_index = static_cast<std::uint32_t>(impl.live.size() - 1);
    entry.bullet.setUserPointer(&entry);
    // The handle travels with the Bullet object, for anyone reading Bullet's results directly.
    entry.bullet.setUserIndex(static_cast<int>(live.object.index));
    entry.bullet.setUserIndex2(static_cast<int>(live.object.generation));
    // Bullet's default static flag stays: it spares large volumes (the field's box, the pick
    // surface) the size check that Bullet applies to moving objects and that would switch them off.
    entry.bullet.setCollisionFlags(entry.bullet.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Nothing here ever sleeps: there is no dynamics world to wake it again.
    entry.bullet.setActivationState(DISABLE_DEACTIVATION);
    volume.native = &entry;
    if (live.order < impl.latest_live_order) impl.live_unordered = true;
    else impl.latest_live_order = live.order;
}

void PhysicsWorld::remove_volume(CollisionVolume& volume) {
    auto* entry = static_cast<VolumeEntry*>(volume.native);
    if (entry == nullptr) return;
    LiveVolume& live = m_impl->live[entry->live_index];
    m_impl->leave_world(live);
    live.entry = nullptr;
    m_impl->live_holes = true;
    // The pairs it was in stay in the previous set, so the next detection reports their end.
    m_impl->volumes.release(*entry);
    volume.native = nullptr;
}

void PhysicsWorld::add_body(RigidBody& body) {
    ENGINE_ASSERT(!body.m_registered, "rigid body registered twice");
    body.m_registered = true;
    body.m_slot = m_impl->bodies.size();
    m_impl->bodies.push_back(&body);
}

void PhysicsWorld::remove_body(RigidBody& body) {
    if (!body.m_registered) return;
    m_impl->bodies[body.m_slot] = nullptr;
    m_impl->body_holes = true;
    body.m_registered = false;
}

void PhysicsWorld::integrate(float dt) {
    if (m_impl->body_holes) {
        std::erase(m_impl->bodies, nullptr);
        for (std::size_t i = 0; i < m_impl->bodies.size(); ++i) m_impl->bodies[i]->m_slot = i;
        m_impl->body_holes = false;
    }
    for (RigidBody* body : m_impl->bodies) {
        if (!body->live()) continue;
        SceneObject& object = body->object();
        if (body->velocity != vec3(0.0f)) object.set_position(object.position() + body->velocity * dt);
        const float speed = glm::length(body->angular_velocity);
        // Angular velocity is about world axes, so the turn is applied before the current rotation.
        if (speed > 0.0f && std::isfinite(speed))
            object.set_rotation(glm::angleAxis(speed * dt, body->angular_velocity / speed) * object.rotation());
    }
}

void PhysicsWorld::detect_contacts() {
    Impl& impl = *m_impl;
    impl.sync_all();
    impl.collect_pairs();
    impl.add_swept_pairs();
    impl.diff_pairs();
}

std::vector<Contact> PhysicsWorld::take_contacts() { return std::exchange(m_impl->contacts, {}); }

std::size_t PhysicsWorld::overlapping_pairs() const { return m_impl->previous.size(); }

}  // namespace engine
