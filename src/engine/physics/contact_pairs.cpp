#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/physics/physics_world_impl.hpp"

namespace engine {

namespace {

// The broadphase boxes of the last sync: boxes apart mean volumes apart.
bool boxes_overlap(const LiveVolume& a, const LiveVolume& b) {
    for (int i = 0; i < 3; ++i)
        if (a.aabb_min[i] > b.aabb_max[i] || b.aabb_min[i] > a.aabb_max[i]) return false;
    return true;
}

bool penetrates(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
    return false;
}

}  // namespace

// Bullet's own test of a pair, on a pair made for it as Bullet's broadphase would make it, with
// an algorithm and a manifold of its own that go back to the dispatcher afterwards: nothing of
// one detection's test is left for the next.
bool PhysicsWorld::Impl::bullet_overlap(LiveVolume& a, LiveVolume& b) {
    place_in_bullet(a);
    place_in_bullet(b);
    btBroadphasePair pair(*a.proxy, *b.proxy);
    dispatcher.getNearCallback()(pair, dispatcher, world.getDispatchInfo());
    if (pair.m_algorithm == nullptr) return false;
    manifolds.resize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    bool overlapping = false;
    for (int i = 0; i < manifolds.size(); ++i) overlapping = overlapping || penetrates(*manifolds[i]);
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    return overlapping;
}

Pair PhysicsWorld::Impl::pair_of(const LiveVolume& a, const LiveVolume& b) {
    if (b.order < a.order) return {b.order, a.order, b.object, a.object};
    return {a.order, b.order, a.object, b.object};
}

// The pairs of every volume that makes contacts with one enclosing volume, merged with the
// sorted `merging` into `current`. They come in order, since the live volumes are in creation
// order. Nearly every shot lies clearly inside the field's box, which the quick tests tell from
// its placement alone; the boxes then rule out most of the rest before Bullet's test.
// (Volumes whose quick test says they overlap have overlapping boxes too.)
void PhysicsWorld::Impl::merge_enclosed_pairs(LiveVolume& big) {
    current.clear();
    auto earlier = merging.begin();
    for (LiveVolume& other : live) {
        if (!other.in_world || !other.makes_contacts || other.order == big.order) continue;
        // Two enclosing volumes meet once, from the one earlier in the pool.
        if (other.encloses && other.place < big.place) continue;
        const Overlap quick = quick_overlap(big.placed, other.placed);
        if (quick == Overlap::no) continue;
        if (quick == Overlap::unsure && (!boxes_overlap(big, other) || !bullet_overlap(big, other))) continue;
        const Pair pair = pair_of(big, other);
        for (; earlier != merging.end() && *earlier < pair; ++earlier) current.push_back(*earlier);
        current.push_back(pair);
    }
    current.insert(current.end(), earlier, merging.end());
}

void PhysicsWorld::Impl::collect_pairs() {
    merging.clear();
    contact_boxes.clear();
    boxed_volumes.clear();
    for (std::size_t i = 0; i < live.size(); ++i) {
        const LiveVolume& v = live[i];
        if (v.in_world && v.makes_contacts && !v.encloses) {
            contact_boxes.push_back({v.aabb_min, v.aabb_max});
            boxed_volumes.push_back(static_cast<std::uint32_t>(i));
        }
    }
    // Nearly every pair of boxes that meet is two spheres clearly apart or together: those are
    // answered here, and Bullet tests the rest. The quick tests leave every pair that Bullet's
    // rounding could decide either way to Bullet, so the answers are Bullet's. (Volumes whose
    // quick test says they overlap have boxes that meet too.)
    const auto& met = box_pairs.find(contact_boxes, [&](std::uint32_t a, std::uint32_t b) {
        LiveVolume& first = live[boxed_volumes[a]];
        LiveVolume& second = live[boxed_volumes[b]];
        // Two volumes of one object never touch each other.
        if (first.order == second.order) return false;
        const Overlap quick = quick_overlap(first.placed, second.placed);
        return quick == Overlap::yes || (quick == Overlap::unsure && bullet_overlap(first, second));
    });
    for (auto [a, b] : met) merging.push_back(pair_of(live[boxed_volumes[a]], live[boxed_volumes[b]]));
    // The pairs of boxes are few; the direct pass's, one per shot, come sorted and are
    // merged in as they come rather than sorted again every frame. Each pass merges into
    // `current` what the passes before it left in `merging`.
    std::sort(merging.begin(), merging.end());
    for (std::uint32_t big : enclosing) {
        merge_enclosed_pairs(live[big]);
        std::swap(merging, current);
    }
    std::swap(merging, current);
    ENGINE_ASSERT(std::is_sorted(current.begin(), current.end()), "the pairs of a detection out of order");
    // Objects with several volumes meet once, however many of their volumes overlap.
    current.erase(std::unique(current.begin(), current.end()), current.end());
}

// Moving spheres that met somewhere along their paths over the step, though not at its end.
void PhysicsWorld::Impl::add_swept_pairs() {
    swept.clear();
    swept_volumes.clear();
    for (std::size_t i = 0; i < live.size(); ++i) {
        const LiveVolume& v = live[i];
        if (v.in_world && v.makes_contacts && v.placed.kind == CollisionVolume::Shape::sphere &&
            v.swept_from != v.placed.centre) {
            swept.push_back({v.swept_from, v.placed.centre, v.placed.extents.x});
            swept_volumes.push_back(static_cast<std::uint32_t>(i));
        }
    }
    const auto& met = swept_pairs.find(swept);
    if (met.empty()) return;
    // Few, against one pair per shot with the field's box: they are sorted on their own and
    // merged in, rather than sorting every pair again.
    met_in_step.clear();
    for (auto [a, b] : met) {
        const LiveVolume& first = live[swept_volumes[a]];
        const LiveVolume& second = live[swept_volumes[b]];
        if (first.order != second.order) met_in_step.push_back(pair_of(first, second));
    }
    std::sort(met_in_step.begin(), met_in_step.end());
    merging.clear();
    std::merge(current.begin(), current.end(), met_in_step.begin(), met_in_step.end(), std::back_inserter(merging));
    std::swap(current, merging);
    current.erase(std::unique(current.begin(), current.end()), current.end());
}

void PhysicsWorld::Impl::report(const Pair& pair, bool begins) {
    contacts.push_back({pair.first, pair.second, begins});
    contacts.push_back({pair.second, pair.first, begins});
}

// Both lists are sorted, so one merge walk finds what began and what ended, already in
// creation order. Pairs of freed objects end here too: they are in `previous` only.
void PhysicsWorld::Impl::diff_pairs() {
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

}  // namespace engine
