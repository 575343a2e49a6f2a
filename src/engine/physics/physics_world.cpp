// Placeholder until the Bullet collision world lands.
#include "engine/physics/physics_world.hpp"

namespace engine {
struct PhysicsWorld::Impl {};
PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::add_volume(CollisionVolume&) {}
void PhysicsWorld::remove_volume(CollisionVolume&) {}
void PhysicsWorld::add_body(RigidBody&) {}
void PhysicsWorld::remove_body(RigidBody&) {}
void PhysicsWorld::integrate(float) {}
void PhysicsWorld::detect_contacts() {}
std::vector<Contact> PhysicsWorld::take_contacts() { return {}; }
std::optional<RayHit> PhysicsWorld::ray_cast(vec3, vec3, float, std::uint32_t) const { return std::nullopt; }
std::size_t PhysicsWorld::overlapping_pairs() const { return 0; }
}  // namespace engine
