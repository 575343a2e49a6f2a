#include "engine/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {

// Broadphase filter groups. Volumes on the pick-surface layer get an empty mask, so Bullet never
// even pairs them; ray casts filter by layer in their own callback instead.
constexpr int contact_group = 1;
constexpr int pick_only_group = 2;

btVector3 to_bullet(vec3 v) { return {v.x, v.y, v.z}; }
vec3 from_bullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet's side of one registered volume. The volume points here through `native` and takes
// itself out in its destructor, so `volume` never dangles.
struct VolumeEntry {
    CollisionVolume* volume = nullptr;
    ObjectId object;
    std::uint64_t order = 0;  // creation order of the object
    std::size_t slot = 0;     // position in Impl::volumes
    CollisionVolume::Shape kind = CollisionVolume::Shape::sphere;
    std::unique_ptr<btConvexInternalShape> shape;
    btCollisionObject bullet;
    bool in_world = false;
    bool makes_contacts = false;  // the filter it was added with
};

// An overlapping pair of objects, the earlier-created object first.
struct Pair {
    std::uint64_t first_order = 0;
    std::uint64_t second_order = 0;
    ObjectId first;
    ObjectId second;

    friend bool operator<(const Pair& a, const Pair& b) {
        return a.first_order != b.first_order ? a.first_order < b.first_order : a.second_order < b.second_order;
    }
    friend bool operator==(const Pair& a, const Pair& b) {
        return a.first_order == b.first_order && a.second_order == b.second_order;
    }
};

bool makes_contacts(const CollisionVolume& volume) { return (volume.layer & layers::pick_surface) == 0; }

bool penetrates(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
    return false;
}

const VolumeEntry& entry_of(const btCollisionObject* object) {
    return *static_cast<const VolumeEntry*>(object->getUserPointer());
}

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

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    // Bullet's default for a sphere against a box is the general convex test, whose penetration
    // solver costs several times more per pair; nearly every shot lies inside the field's box.
    btSphereBoxCollisionAlgorithm::CreateFunc sphere_box;
    btSphereBoxCollisionAlgorithm::CreateFunc box_sphere;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};

    // Registration order; freed entries leave a null that the next sync compacts away.
    std::vector<std::unique_ptr<VolumeEntry>> volumes;
    std::vector<RigidBody*> bodies;
    bool volume_holes = false;
    bool body_holes = false;

    // Pairs of the last and of this detection, sorted; swapped rather than rebuilt, so that a
    // step allocates nothing once they have grown.
    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<Contact> contacts;  // buffered until take_contacts()

    Impl() {
        // Every volume moves its leaf of the broadphase tree each frame. Left to itself, each
        // move also queries both trees for new pairs at once; deferred, one tree-against-tree
        // pass per detection finds the same pairs for all of them.
        broadphase.m_deferedcollide = true;
        box_sphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphere_box);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &box_sphere);
    }

    ~Impl() {
        // Volumes normally leave before the world does; any left must not outlive it inside Bullet.
        for (auto& entry : volumes)
            if (entry && entry->in_world) world.removeCollisionObject(&entry->bullet);
    }

    void compact_volumes() {
        if (!volume_holes) return;
        std::erase(volumes, nullptr);
        for (std::size_t i = 0; i < volumes.size(); ++i) volumes[i]->slot = i;
        volume_holes = false;
    }

    void leave_world(VolumeEntry& entry) {
        if (!entry.in_world) return;
        // Also drops the entry's broadphase pairs and their manifolds.
        world.removeCollisionObject(&entry.bullet);
        entry.in_world = false;
    }

    void rebuild_shape(VolumeEntry& entry, CollisionVolume::Shape kind) {
        if (kind == CollisionVolume::Shape::sphere) {
            entry.shape = std::make_unique<btSphereShape>(1.0f);
        } else {
            auto box = std::make_unique<btBoxShape>(btVector3(1.0f, 1.0f, 1.0f));
            // No margin: the extents set below are then the whole box, even for thin boxes.
            box->setMargin(0.0f);
            entry.shape = std::move(box);
        }
        entry.kind = kind;
        entry.bullet.setCollisionShape(entry.shape.get());
    }

    // Brings one volume's Bullet object up to date with its component and object: in or out of
    // the world, shape, size and placement.
    void sync(VolumeEntry& entry) {
        const CollisionVolume& volume = *entry.volume;
        if (!volume.live()) {
            leave_world(entry);
            return;
        }
        const bool contacts_now = makes_contacts(volume);
        // A cached collision algorithm belongs to a pair of shape types, and the filter is read
        // when the object enters the broadphase: either change needs a fresh entry into the world.
        if (entry.in_world && (entry.kind != volume.shape || entry.makes_contacts != contacts_now))
            leave_world(entry);
        if (!entry.shape || entry.kind != volume.shape) rebuild_shape(entry, volume.shape);

        const SceneObject& object = volume.object();
        const glm::mat4 matrix = object.world_matrix();
        const vec3 scale(glm::length(vec3(matrix[0])), glm::length(vec3(matrix[1])), glm::length(vec3(matrix[2])));
        const vec3 centre = vec3(matrix * vec4(volume.center, 1.0f));
        const quat rotation = object.rotation();
        const bool sphere = volume.shape == CollisionVolume::Shape::sphere;
        const vec3 extents = sphere ? vec3(std::abs(volume.radius) * std::max({scale.x, scale.y, scale.z}))
                                    : glm::abs(volume.half_extents) * scale;
        // A volume somewhere undefined (a position that ran off to infinity) cannot overlap
        // anything meaningfully, and would poison the broadphase tree.
        if (!finite(centre) || !finite(extents) || !finite(vec3(rotation.x, rotation.y, rotation.z)) ||
            !std::isfinite(rotation.w)) {
            leave_world(entry);
            return;
        }
        if (sphere) static_cast<btSphereShape&>(*entry.shape).setUnscaledRadius(extents.x);
        else entry.shape->setImplicitShapeDimensions(to_bullet(extents));
        entry.bullet.setWorldTransform(
            btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), to_bullet(centre)));
        if (!entry.in_world) {
            world.addCollisionObject(&entry.bullet, contacts_now ? contact_group : pick_only_group,
                                     contacts_now ? contact_group : 0);
            entry.in_world = true;
            entry.makes_contacts = contacts_now;
        }
    }

    void sync_all() {
        compact_volumes();
        for (auto& entry : volumes) sync(*entry);
    }

    void collect_pairs() {
        current.clear();
        const int count = dispatcher.getNumManifolds();
        for (int i = 0; i < count; ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (!penetrates(manifold)) continue;
            const VolumeEntry* a = &entry_of(manifold.getBody0());
            const VolumeEntry* b = &entry_of(manifold.getBody1());
            // Two volumes of one object never touch each other.
            if (a->order == b->order) continue;
            if (b->order < a->order) std::swap(a, b);
            current.push_back({a->order, b->order, a->object, b->object});
        }
        std::sort(current.begin(), current.end());
        // Objects with several volumes meet once, however many of their volumes overlap.
        current.erase(std::unique(current.begin(), current.end()), current.end());
    }

    void report(const Pair& pair, bool begins) {
        contacts.push_back({pair.first, pair.second, begins});
        contacts.push_back({pair.second, pair.first, begins});
    }

    // Both lists are sorted, so one merge walk finds what began and what ended, already in
    // creation order. Pairs of freed objects end here too: they are in `previous` only.
    void diff_pairs() {
        auto before = previous.begin();
        auto now = current.begin();
        while (before != previous.end() || now != current.end()) {
            if (now == current.end() || (before != previous.end() && *before < *now)) {
                report(*before++, false);
            } else if (before == previous.end() || *now < *before) {
                report(*now++, true);
            } else {
                ++before;
                ++now;
            }
        }
        std::swap(previous, current);
    }
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add_volume(CollisionVolume& volume) {
    ENGINE_ASSERT(volume.native == nullptr, "collision volume registered twice");
    auto entry = std::make_unique<VolumeEntry>();
    entry->volume = &volume;
    entry->object = volume.object().id();
    entry->order = volume.object().creation_order();
    entry->slot = m_impl->volumes.size();
    entry->bullet.setUserPointer(entry.get());
    // The handle travels with the Bullet object, for anyone reading Bullet's results directly.
    entry->bullet.setUserIndex(static_cast<int>(entry->object.index));
    entry->bullet.setUserIndex2(static_cast<int>(entry->object.generation));
    // Bullet's default static flag stays: it spares large volumes (the field's box, the pick
    // surface) the size check that Bullet applies to moving objects and that would switch them off.
    entry->bullet.setCollisionFlags(entry->bullet.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Nothing here ever sleeps: there is no dynamics world to wake it again.
    entry->bullet.setActivationState(DISABLE_DEACTIVATION);
    volume.native = entry.get();
    m_impl->volumes.push_back(std::move(entry));
}

void PhysicsWorld::remove_volume(CollisionVolume& volume) {
    auto* entry = static_cast<VolumeEntry*>(volume.native);
    if (entry == nullptr) return;
    m_impl->leave_world(*entry);
    // The pairs it was in stay in the previous set, so the next detection reports their end.
    m_impl->volumes[entry->slot].reset();
    m_impl->volume_holes = true;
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
    // A manifold keeps its points from the last detection; after a large move such a stale point
    // would read as an overlap that no longer exists.
    for (int i = 0; i < impl.dispatcher.getNumManifolds(); ++i)
        impl.dispatcher.getManifoldByIndexInternal(i)->clearManifold();
    impl.world.performDiscreteCollisionDetection();
    impl.collect_pairs();
    impl.diff_pairs();
}

std::vector<Contact> PhysicsWorld::take_contacts() { return std::exchange(m_impl->contacts, {}); }

std::optional<RayHit> PhysicsWorld::ray_cast(vec3 origin, vec3 direction, float max_distance,
                                             std::uint32_t layer_mask) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(max_distance > 0.0f) || !std::isfinite(max_distance) || !finite(origin) ||
        !finite(direction))
        return std::nullopt;
    // Rays are cast between detections (aiming, the editor): objects may have moved, grown or
    // been switched off since the last one.
    m_impl->sync_all();
    m_impl->world.updateAabbs();
    const btVector3 from = to_bullet(origin);
    const btVector3 to = to_bullet(origin + direction / length * max_distance);
    LayerRayCallback callback(from, to, layer_mask);
    m_impl->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return RayHit{from_bullet(callback.m_hitPointWorld), callback.m_closestHitFraction * max_distance,
                  entry_of(callback.m_collisionObject).object};
}

std::size_t PhysicsWorld::overlapping_pairs() const { return m_impl->previous.size(); }

}  // namespace engine
