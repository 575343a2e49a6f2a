#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world_impl.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {

btTransform transform_of(const PlacedShape& placed) {
    return btTransform(btQuaternion(placed.rotation.x, placed.rotation.y, placed.rotation.z, placed.rotation.w),
                       to_bullet(placed.centre));
}

}  // namespace

VolumeEntry& EntryPool::make() {
    if (m_free.empty()) {
        m_blocks.push_back(std::make_unique<std::optional<VolumeEntry>[]>(block_size));
        for (std::size_t i = block_size; i-- > 0;) m_free.push_back((m_blocks.size() - 1) * block_size + i);
    }
    const std::size_t at = m_free.back();
    m_free.pop_back();
    VolumeEntry& entry = slot(at).emplace();
    entry.place = static_cast<std::uint32_t>(at);
    return entry;
}

void EntryPool::release(const VolumeEntry& entry) {
    const std::size_t at = entry.place;
    slot(at).reset();
    m_free.push_back(at);
}

void place_in_bullet(LiveVolume& volume) {
    if (volume.placed_in_bullet) return;
    volume.entry->bullet.setWorldTransform(transform_of(volume.placed));
    volume.placed_in_bullet = true;
}

void PhysicsWorld::Impl::leave_world(LiveVolume& volume) {
    if (!volume.in_world) return;
    // Also drops the entry's broadphase pairs and their manifolds.
    world.removeCollisionObject(&volume.entry->bullet);
    volume.in_world = false;
    volume.proxy = nullptr;
}

// Brings one volume's Bullet object up to date with its component and object: in or out of
// the world, shape, size and placement. The entry itself is touched only for what Bullet reads
// from it: a change of shape or size, and entering or leaving the world.
void PhysicsWorld::Impl::sync(LiveVolume& live_volume) {
    const CollisionVolume& volume = *live_volume.volume;
    if (!volume.live()) {
        leave_world(live_volume);
        return;
    }
    const bool contacts_now = makes_contacts(volume);
    const bool encloses_now = contacts_now && volume.encloses;
    // A change of shape or of the part a volume takes in the pairs enters it into the world afresh.
    if (live_volume.in_world && (live_volume.placed.kind != volume.shape || live_volume.makes_contacts != contacts_now ||
                                 live_volume.encloses != encloses_now))
        leave_world(live_volume);
    VolumeEntry& entry = *live_volume.entry;
    const bool reshaped = live_volume.placed.kind != volume.shape || !live_volume.shaped;
    if (reshaped) {
        live_volume.placed.kind = volume.shape;
        entry.bullet.setCollisionShape(&entry.shape(volume.shape));
    }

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
        leave_world(live_volume);
        return;
    }
    // The shape is written only when its size changes: it is memory of its own that a
    // thousand moving shots would otherwise fetch every frame.
    if (reshaped || extents != live_volume.placed.extents) {
        if (sphere) entry.sphere.setUnscaledRadius(extents.x);
        else entry.box.setImplicitShapeDimensions(to_bullet(extents));
        live_volume.shaped = true;
    }
    live_volume.swept_from = live_volume.in_world ? live_volume.placed.centre : centre;
    live_volume.placed.centre = centre;
    live_volume.placed.extents = extents;
    live_volume.placed.rotation = rotation;
    live_volume.placed_in_bullet = false;
    const bool entered = !live_volume.in_world;
    if (entered) {
        place_in_bullet(live_volume);  // Bullet reads it to put the volume in its broadphase
        // No group and an empty mask: Bullet pairs nothing itself (collect_pairs does), and ray
        // casts filter by layer in their own callback.
        world.addCollisionObject(&entry.bullet, 0, 0);
        live_volume.proxy = entry.bullet.getBroadphaseHandle();
        live_volume.in_world = true;
        live_volume.makes_contacts = contacts_now;
        live_volume.encloses = encloses_now;
    }
    update_aabb(live_volume, entered);
}

// The box Bullet's own update would give the broadphase (the shape's, widened by the contact
// threshold), worked out while the volume is at hand rather than in a second walk over every
// object. The engine pairs the volumes by these boxes; Bullet's broadphase only serves ray
// casts, and gets the boxes that changed when a ray is cast: a broadphase tree updated for a
// thousand moving shots every frame costs more than the whole detection.
void PhysicsWorld::Impl::update_aabb(LiveVolume& volume, bool entered) {
    btVector3 low, high;
    if (volume.placed.kind == CollisionVolume::Shape::sphere) {
        // The sphere's own box (its margin is its radius), without reading the shape.
        const btVector3 centre = to_bullet(volume.placed.centre);
        const btVector3 radius(volume.placed.extents.x, volume.placed.extents.x, volume.placed.extents.x);
        low = centre - radius;
        high = centre + radius;
    } else {
        volume.entry->shape(volume.placed.kind).getAabb(transform_of(volume.placed), low, high);
    }
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    low -= threshold;
    high += threshold;
    if (!entered && from_bullet(low) == volume.aabb_min && from_bullet(high) == volume.aabb_max) return;
    volume.aabb_min = from_bullet(low);
    volume.aabb_max = from_bullet(high);
    volume.boxed_in_bullet = false;
    bullet_boxes_stale = true;
}

void PhysicsWorld::Impl::hand_boxes_to_bullet() {
    if (!bullet_boxes_stale) return;
    for (LiveVolume& volume : live)
        if (volume.in_world && !volume.boxed_in_bullet) {
            broadphase.setAabb(volume.proxy, to_bullet(volume.aabb_min), to_bullet(volume.aabb_max), &dispatcher);
            volume.boxed_in_bullet = true;
        }
    bullet_boxes_stale = false;
}

void PhysicsWorld::Impl::sync_all() {
    if (live_holes || live_unordered) {
        if (live_holes) std::erase_if(live, [](const LiveVolume& v) { return v.entry == nullptr; });
        if (live_unordered)
            std::stable_sort(live.begin(), live.end(),
                             [](const LiveVolume& a, const LiveVolume& b) { return a.order < b.order; });
        for (std::size_t i = 0; i < live.size(); ++i) live[i].entry->live_index = static_cast<std::uint32_t>(i);
        live_holes = live_unordered = false;
    }
    enclosing.clear();
    for (std::size_t i = 0; i < live.size(); ++i) {
        LiveVolume& volume = live[i];
        sync(volume);
        if (volume.in_world && volume.encloses) enclosing.push_back(static_cast<std::uint32_t>(i));
    }
}

}  // namespace engine
