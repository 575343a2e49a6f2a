#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/box_pairs.hpp"
#include "engine/physics/bullet_world.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/swept_spheres.hpp"
#include "engine/physics/volume_entry.hpp"

namespace engine {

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

// Bullet's collision world and what the engine keeps beside it. The jobs live in files of their
// own: volume_sync.cpp brings Bullet up to date with the volumes, contact_pairs.cpp finds the
// overlapping pairs and what began and ended, ray_cast.cpp casts rays.
struct PhysicsWorld::Impl : BulletWorld {
    EntryPool volumes;
    // Every registered volume, in the creation order of their objects, which is the order pairs
    // are reported in: the direct pass then makes its pairs already sorted. A removal leaves a
    // hole until the next sync; a volume of an older object added later is put in its place there.
    std::vector<LiveVolume> live;
    bool live_holes = false;
    bool live_unordered = false;
    std::uint64_t latest_live_order = 0;
    std::vector<std::uint32_t> enclosing;  // in `live`: in the world and enclosing, as of the last sync
    std::vector<RigidBody*> bodies;
    bool body_holes = false;
    btManifoldArray manifolds;  // of one pair, kept for its capacity

    // Pairs of the last and of this detection, sorted; swapped rather than rebuilt, so that a
    // step allocates nothing once they have grown.
    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<Pair> merging;  // of this detection so far, while the direct pass merges into `current`
    std::vector<Contact> contacts;  // buffered until take_contacts()
    // The boxes of the volumes that pair with each other, with their places in `live`.
    std::vector<Box> contact_boxes;
    std::vector<std::uint32_t> boxed_volumes;
    BoxPairs box_pairs;
    bool bullet_boxes_stale = false;
    std::vector<SweptSphere> swept;  // of this detection, with their volumes' places in `live`
    std::vector<std::uint32_t> swept_volumes;
    std::vector<Pair> met_in_step;  // pairs of swept spheres only, of this detection
    SweptSpherePairs swept_pairs;

    Impl();
    ~Impl();

    void leave_world(LiveVolume& volume);
    void sync(LiveVolume& volume);
    void update_aabb(LiveVolume& volume, bool entered);
    void sync_all();

    void hand_boxes_to_bullet();

    bool bullet_overlap(LiveVolume& a, LiveVolume& b);
    static Pair pair_of(const LiveVolume& a, const LiveVolume& b);
    void merge_enclosed_pairs(LiveVolume& big);
    void collect_pairs();
    void add_swept_pairs();
    void report(const Pair& pair, bool begins);
    void diff_pairs();
};

}  // namespace engine
