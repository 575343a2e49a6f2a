#pragma once

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/quick_overlap.hpp"
#include "engine/scene/object_id.hpp"

namespace engine {

inline btVector3 to_bullet(vec3 v) { return {v.x, v.y, v.z}; }
inline vec3 from_bullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline bool makes_contacts(const CollisionVolume& volume) { return (volume.layer & layers::pick_surface) == 0; }

// Bullet's side of one registered volume: its collision object and shapes, which Bullet keeps
// pointers to. The volume points here through `native` and takes itself out in its destructor,
// so `volume` never dangles.
struct VolumeEntry {
    VolumeEntry() { box.setMargin(0.0f); }  // no margin: the extents are then the whole box

    CollisionVolume* volume = nullptr;
    std::uint32_t place = 0;       // in the entry pool
    std::uint32_t live_index = 0;  // of its `LiveVolume`, in the world's list of them
    btCollisionObject bullet;
    btSphereShape sphere{1.0f};
    btBoxShape box{btVector3(1.0f, 1.0f, 1.0f)};

    btConvexInternalShape& shape(CollisionVolume::Shape kind) {
        return kind == CollisionVolume::Shape::sphere ? static_cast<btConvexInternalShape&>(sphere) : box;
    }
};

// What the detection's walks read and write of one registered volume every step. The world keeps
// these side by side, in the order it walks them, apart from the Bullet objects (which are large
// and which the walks seldom touch), so that a walk over a thousand volumes reads one list.
struct LiveVolume {
    VolumeEntry* entry = nullptr;  // null once removed, until the next sync takes it out
    CollisionVolume* volume = nullptr;
    btBroadphaseProxy* proxy = nullptr;  // Bullet's, while in the world
    ObjectId object;
    std::uint64_t order = 0;  // creation order of the object
    std::uint32_t place = 0;  // the entry's, in the entry pool
    bool in_world = false;
    bool makes_contacts = false;  // the filter it was added with
    bool encloses = false;        // met by the direct pass, not among the boxes
    bool shaped = false;          // Bullet's object has the shape of `placed.kind`, of size `placed.extents`
    // Whether Bullet's own copy of the placement is up to date. Only Bullet's tests and ray casts
    // read it, and nearly every pair is decided without them: it is written when they need it,
    // rather than into every moving volume's entry every frame.
    bool placed_in_bullet = false;
    // Whether Bullet's broadphase has the box below. Only ray casts read it.
    bool boxed_in_bullet = false;
    // The placement handed to Bullet at the last sync, for the pair tests that need no Bullet.
    PlacedShape placed;
    vec3 swept_from{0.0f};  // the centre at the sync before, where it entered the world
    vec3 aabb_min{0.0f};
    vec3 aabb_max{0.0f};
};

// Volume entries in blocks that never move, since Bullet keeps pointers into them. A freed place
// goes to the next volume.
class EntryPool {
public:
    VolumeEntry& make();
    void release(const VolumeEntry& entry);

private:
    static constexpr std::size_t block_size = 256;
    std::optional<VolumeEntry>& slot(std::size_t at) { return m_blocks[at / block_size][at % block_size]; }

    std::vector<std::unique_ptr<std::optional<VolumeEntry>[]>> m_blocks;
    std::vector<std::size_t> m_free;
};

inline const VolumeEntry& entry_of(const btCollisionObject* object) {
    return *static_cast<const VolumeEntry*>(object->getUserPointer());
}

/// Writes the placement of the last sync into Bullet's object, if it is not there yet.
void place_in_bullet(LiveVolume& volume);

}  // namespace engine
