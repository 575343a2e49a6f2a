#include "engine/physics/physics_world.hpp"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/assert.hpp"
#include "engine/core/block_pool.hpp"
#include "engine/core/prefetch.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/swept_spheres.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {

// Broadphase filter groups. Volumes on the pick-surface layer get an empty mask, so Bullet never
// even pairs them; ray casts filter by layer in their own callback instead. Enclosing volumes get
// an empty mask too: every volume meets them in a pass of its own.
constexpr int contact_group = 1;
constexpr int pick_only_group = 2;
constexpr int enclosing_group = 4;

btVector3 to_bullet(vec3 v) { return {v.x, v.y, v.z}; }
vec3 from_bullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Bullet's tree nodes and proxies come from the block pool, beside the volumes they stand for.
// Bullet gives back memory without its size: a header before each block keeps it.
constexpr std::size_t bullet_header = alignof(std::max_align_t);

void* bullet_allocate(std::size_t size) {
    char* block = static_cast<char*>(pooled_allocate(size + bullet_header));
    *reinterpret_cast<std::size_t*>(block) = size + bullet_header;
    return block + bullet_header;
}

void bullet_release(void* memory) {
    if (memory == nullptr) return;
    char* block = static_cast<char*>(memory) - bullet_header;
    pooled_release(block, *reinterpret_cast<const std::size_t*>(block));
}

// Once per process, before the first world makes anything: Bullet's allocator is global, and a
// block must go back to the allocator it came from.
void use_block_pool_for_bullet() {
    static const bool installed = [] {
        btAlignedAllocSetCustom(bullet_allocate, bullet_release);
        return true;
    }();
    (void)installed;
}

bool finite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet's side of one registered volume. The volume points here through `native` and takes
// itself out in its destructor, so `volume` never dangles. Both shapes live in the entry, so
// that a detection finds a volume's shape where it finds the volume. An entry starts a cache
// line, and what a frame reads of a moving volume's entry lies in its first two: the direct pass
// reads only the first.
struct alignas(64) VolumeEntry {
    VolumeEntry() { box.setMargin(0.0f); }  // no margin: the extents are then the whole box

    CollisionVolume* volume = nullptr;
    ObjectId object;
    std::uint64_t order = 0;  // creation order of the object
    std::uint32_t place = 0;  // in the entry pool
    CollisionVolume::Shape kind = CollisionVolume::Shape::sphere;
    bool in_world = false;
    bool makes_contacts = false;  // the filter it was added with
    bool encloses = false;        // met by the direct pass, not through the broadphase
    bool shaped = false;          // Bullet's object has the shape of `kind`, of size `extents`
    // Whether Bullet's own copy of the placement is up to date. Only Bullet's tests and ray casts
    // read it, and nearly every pair is decided without them: it is written when they need it,
    // rather than into two more lines of every moving volume's entry every frame.
    bool placed_in_bullet = false;
    // The placement handed to Bullet at the last sync, for the pair tests that need no Bullet.
    vec3 centre{0.0f};
    vec3 swept_from{0.0f};  // the centre at the sync before, where it entered the world
    vec3 extents{0.0f};  // a sphere's radius in x
    quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 aabb_min{0.0f};
    vec3 aabb_max{0.0f};
    std::uint32_t live_index = 0;        // in the world's list of live entries
    btBroadphaseProxy* proxy = nullptr;  // Bullet's, while in the world
    btCollisionObject bullet;
    btSphereShape sphere{1.0f};
    btBoxShape box{btVector3(1.0f, 1.0f, 1.0f)};

    btConvexInternalShape& shape() {
        return kind == CollisionVolume::Shape::sphere ? static_cast<btConvexInternalShape&>(sphere) : box;
    }
};

// Volume entries in blocks that never move (Bullet keeps pointers into them), so that the entries
// a detection walks lie together rather than among the game's other allocations. A freed place
// goes to the next volume.
class EntryPool {
public:
    VolumeEntry& make() {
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
    void release(const VolumeEntry& entry) {
        const std::size_t at = entry.place;
        slot(at).reset();
        m_free.push_back(at);
    }

private:
    static constexpr std::size_t block_size = 256;
    std::optional<VolumeEntry>& slot(std::size_t at) { return m_blocks[at / block_size][at % block_size]; }

    std::vector<std::unique_ptr<std::optional<VolumeEntry>[]>> m_blocks;
    std::vector<std::size_t> m_free;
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

// Answers of the quick pair tests: only `unsure` pairs go to Bullet's own test.
enum class Overlap { no, yes, unsure };

// Placements this far from the origin go to Bullet whatever the quick tests say: up to here the
// rounding of Bullet's single-precision arithmetic stays far below the tests' safety margins.
constexpr double quick_test_reach = 4096.0;
// The safety margin, relative to the size of the numbers involved. Bullet rounds to about 1e-7
// of them; a pair this close to touching is left to Bullet.
constexpr double quick_test_margin = 1e-5;

double largest(vec3 v) { return std::max({std::abs(double(v.x)), std::abs(double(v.y)), std::abs(double(v.z))}); }

// Two spheres, in double precision: clearly apart, clearly overlapping, or close enough to
// touching that only Bullet's own arithmetic may decide.
Overlap spheres_overlap(const VolumeEntry& a, const VolumeEntry& b) {
    const double reach = std::max(largest(a.centre), largest(b.centre));
    if (!(reach < quick_test_reach)) return Overlap::unsure;
    const double dx = double(a.centre.x) - double(b.centre.x);
    const double dy = double(a.centre.y) - double(b.centre.y);
    const double dz = double(a.centre.z) - double(b.centre.z);
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const double touch = double(a.extents.x) + double(b.extents.x);
    const double margin = quick_test_margin * (1.0 + reach + touch);
    if (distance > touch + margin) return Overlap::no;
    if (distance < touch - margin) return Overlap::yes;
    return Overlap::unsure;
}

// A sphere whose centre lies clearly inside a box overlaps it (Bullet then measures a depth of
// at least the radius). Anything else, the common case near the box's faces included, is Bullet's.
Overlap sphere_in_box(const VolumeEntry& sphere, const VolumeEntry& box) {
    const double reach = std::max({largest(sphere.centre), largest(box.centre), largest(box.extents)});
    if (!(sphere.extents.x > 0.0f) || !(reach < quick_test_reach)) return Overlap::unsure;
    const glm::dquat turn = glm::normalize(glm::dquat(box.rotation));
    const glm::dvec3 local = glm::inverse(turn) * (glm::dvec3(sphere.centre) - glm::dvec3(box.centre));
    const double margin = quick_test_margin * (1.0 + reach);
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(local[i]) < double(box.extents[i]) - margin)) return Overlap::unsure;
    return Overlap::yes;
}

Overlap quick_overlap(const VolumeEntry& a, const VolumeEntry& b) {
    using Shape = CollisionVolume::Shape;
    if (a.kind == Shape::sphere && b.kind == Shape::sphere) return spheres_overlap(a, b);
    if (a.kind == Shape::sphere && b.kind == Shape::box) return sphere_in_box(a, b);
    if (a.kind == Shape::box && b.kind == Shape::sphere) return sphere_in_box(b, a);
    return Overlap::unsure;
}

// The broadphase boxes of the last sync: boxes apart mean volumes apart.
bool boxes_overlap(const VolumeEntry& a, const VolumeEntry& b) {
    for (int i = 0; i < 3; ++i)
        if (a.aabb_min[i] > b.aabb_max[i] || b.aabb_min[i] > a.aabb_max[i]) return false;
    return true;
}

bool penetrates(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        if (manifold.getContactPoint(i).getDistance() < 0.0f) return true;
    return false;
}

const VolumeEntry& entry_of(const btCollisionObject* object) {
    return *static_cast<const VolumeEntry*>(object->getUserPointer());
}

VolumeEntry& entry_of(const btBroadphaseProxy* proxy) {
    return *static_cast<VolumeEntry*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

btTransform transform_of(const VolumeEntry& entry) {
    return btTransform(btQuaternion(entry.rotation.x, entry.rotation.y, entry.rotation.z, entry.rotation.w),
                       to_bullet(entry.centre));
}

void place_in_bullet(VolumeEntry& entry) {
    if (entry.placed_in_bullet) return;
    entry.bullet.setWorldTransform(transform_of(entry));
    entry.placed_in_bullet = true;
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

    EntryPool volumes;
    // Every registered volume's entry, in the creation order of their objects, which is the order
    // pairs are reported in: the direct pass then makes its pairs already sorted. A removal leaves
    // a hole until the next sync; an entry of an older object added later is put in its place there.
    std::vector<VolumeEntry*> live_entries;
    bool live_holes = false;
    bool live_unordered = false;
    std::uint64_t latest_live_order = 0;
    std::vector<VolumeEntry*> enclosing;     // in the world and enclosing, as of the last sync
    std::vector<RigidBody*> bodies;
    bool body_holes = false;
    btManifoldArray manifolds;  // of one pair, kept for its capacity

    // Pairs of the last and of this detection, sorted; swapped rather than rebuilt, so that a
    // step allocates nothing once they have grown.
    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<Pair> merging;  // of this detection so far, while the direct pass merges into `current`
    std::vector<Contact> contacts;  // buffered until take_contacts()
    std::vector<SweptSphere> swept;  // of this detection, with their entries
    std::vector<VolumeEntry*> swept_entries;
    SweptSpherePairs swept_pairs;

    Impl() {
        // Every volume moves its leaf of the broadphase tree each frame. Left to itself, each
        // move also queries both trees for new pairs at once; deferred, one tree-against-tree
        // pass per detection finds the same pairs for all of them.
        broadphase.m_deferedcollide = true;
        // A moved leaf goes back into the tree from two levels above where it was, not from the
        // root: a shot moves a little each frame, so its new place is nearly always close by.
        broadphase.m_sets[0].m_lkhd = 2;
        box_sphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphere_box);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &box_sphere);
    }

    ~Impl() {
        // Volumes normally leave before the world does; any left must not outlive it inside Bullet.
        for (VolumeEntry* entry : live_entries)
            if (entry != nullptr && entry->in_world) world.removeCollisionObject(&entry->bullet);
    }

    void leave_world(VolumeEntry& entry) {
        if (!entry.in_world) return;
        // Also drops the entry's broadphase pairs and their manifolds.
        world.removeCollisionObject(&entry.bullet);
        entry.in_world = false;
        entry.proxy = nullptr;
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
        const bool encloses_now = contacts_now && volume.encloses;
        // A cached collision algorithm belongs to a pair of shape types, and the filter is read
        // when the object enters the broadphase: either change needs a fresh entry into the world.
        if (entry.in_world && (entry.kind != volume.shape || entry.makes_contacts != contacts_now ||
                               entry.encloses != encloses_now))
            leave_world(entry);
        const bool reshaped = entry.kind != volume.shape || !entry.shaped;
        if (reshaped) {
            entry.kind = volume.shape;
            entry.bullet.setCollisionShape(&entry.shape());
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
            leave_world(entry);
            return;
        }
        // The shape is written only when its size changes: it is memory of its own that a
        // thousand moving shots would otherwise fetch every frame.
        if (reshaped || extents != entry.extents) {
            if (sphere) entry.sphere.setUnscaledRadius(extents.x);
            else entry.box.setImplicitShapeDimensions(to_bullet(extents));
            entry.shaped = true;
        }
        entry.swept_from = entry.in_world ? entry.centre : centre;
        entry.centre = centre;
        entry.extents = extents;
        entry.rotation = rotation;
        entry.placed_in_bullet = false;
        const bool entered = !entry.in_world;
        if (entered) {
            place_in_bullet(entry);  // Bullet reads it to put the volume in its broadphase
            const int group = encloses_now ? enclosing_group : contacts_now ? contact_group : pick_only_group;
            world.addCollisionObject(&entry.bullet, group, group == contact_group ? contact_group : 0);
            entry.proxy = entry.bullet.getBroadphaseHandle();
            entry.in_world = true;
            entry.makes_contacts = contacts_now;
            entry.encloses = encloses_now;
        }
        update_aabb(entry, entered);
    }

    // The box Bullet's own update would give the broadphase (the shape's, widened by the contact
    // threshold), handed over here while the entry is at hand rather than in a second walk over
    // every object; and only when it changed, so that whatever stands still stays settled in the
    // broadphase.
    void update_aabb(VolumeEntry& entry, bool entered) {
        btVector3 low, high;
        if (entry.kind == CollisionVolume::Shape::sphere) {
            // The sphere's own box (its margin is its radius), without reading the shape.
            const btVector3 centre = to_bullet(entry.centre);
            const btVector3 radius(entry.extents.x, entry.extents.x, entry.extents.x);
            low = centre - radius;
            high = centre + radius;
        } else {
            entry.shape().getAabb(transform_of(entry), low, high);
        }
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        low -= threshold;
        high += threshold;
        if (!entered && from_bullet(low) == entry.aabb_min && from_bullet(high) == entry.aabb_max) return;
        entry.aabb_min = from_bullet(low);
        entry.aabb_max = from_bullet(high);
        broadphase.setAabb(entry.proxy, low, high, &dispatcher);
    }

    void sync_all() {
        // The volumes and their objects lie scattered over the heap: the walk asks for the
        // memory of those a few entries ahead while it syncs this one.
        if (live_holes) std::erase(live_entries, nullptr);
        if (live_unordered)
            std::stable_sort(live_entries.begin(), live_entries.end(),
                             [](const VolumeEntry* a, const VolumeEntry* b) { return a->order < b->order; });
        live_holes = live_unordered = false;
        enclosing.clear();
        const std::size_t count = live_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The entry's first two lines hold what the sync reads and writes, and Bullet's
            // broadphase proxy, which leads to the leaf of the broadphase tree that a new box moves.
            if (i + 3 * prefetch_distance < count) prefetch(live_entries[i + 3 * prefetch_distance], 2);
            if (i + 2 * prefetch_distance < count) {
                const VolumeEntry& ahead = *live_entries[i + 2 * prefetch_distance];
                prefetch(ahead.volume, 2);
                prefetch(ahead.proxy, 2);
            }
            if (i + prefetch_distance < count) {
                const VolumeEntry& ahead = *live_entries[i + prefetch_distance];
                ahead.volume->object().prefetch();
                if (const auto* proxy = static_cast<const btDbvtProxy*>(ahead.proxy)) prefetch(proxy->leaf);
            }
            VolumeEntry& entry = *live_entries[i];
            entry.live_index = static_cast<std::uint32_t>(i);
            sync(entry);
            if (entry.in_world && entry.encloses) enclosing.push_back(&entry);
        }
    }

    // Bullet's own test of one broadphase pair, on a manifold emptied first: a manifold keeps its
    // points from the last detection, and after a large move such a stale point would read as an
    // overlap that no longer exists.
    bool bullet_overlap(btBroadphasePair& pair) {
        place_in_bullet(entry_of(pair.m_pProxy0));
        place_in_bullet(entry_of(pair.m_pProxy1));
        if (pair.m_algorithm != nullptr) {
            manifolds.resize(0);
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
        dispatcher.getNearCallback()(pair, dispatcher, world.getDispatchInfo());
        if (pair.m_algorithm == nullptr) return false;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i)
            if (penetrates(*manifolds[i])) return true;
        return false;
    }

    // Nearly every pair is a shot inside the field's box, or two spheres clearly apart or
    // together: those are answered here, and Bullet tests the rest. The quick tests leave every
    // pair that Bullet's rounding could decide either way to Bullet, so the answers are Bullet's.
    bool overlap(btBroadphasePair& pair, const VolumeEntry& a, const VolumeEntry& b) {
        const Overlap quick = quick_overlap(a, b);
        if (quick != Overlap::unsure) return quick == Overlap::yes;
        return bullet_overlap(pair);
    }

    // Bullet's test of a pair the broadphase never made, on a pair made for it as the broadphase
    // would have made it, whose algorithm goes back to the dispatcher afterwards.
    bool bullet_direct_overlap(VolumeEntry& a, VolumeEntry& b) {
        btBroadphasePair pair(*a.proxy, *b.proxy);
        const bool overlapping = bullet_overlap(pair);
        if (pair.m_algorithm != nullptr) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        }
        return overlapping;
    }

    static Pair pair_of(const VolumeEntry* a, const VolumeEntry* b) {
        if (b->order < a->order) std::swap(a, b);
        return {a->order, b->order, a->object, b->object};
    }

    // The pairs of every volume that makes contacts with one enclosing volume, merged with the
    // sorted `merging` into `current`. They come in order, since the live entries are in creation
    // order. Nearly every shot lies clearly inside the field's box, which the quick tests tell from
    // the entry's first line; the boxes then rule out most of the rest before Bullet's test.
    // (Volumes whose quick test says they overlap have overlapping boxes too.)
    void merge_enclosed_pairs(VolumeEntry& big) {
        current.clear();
        auto earlier = merging.begin();
        for (VolumeEntry* other : live_entries) {
            if (!other->in_world || !other->makes_contacts || other->order == big.order) continue;
            // Two enclosing volumes meet once, from the one earlier in the pool.
            if (other->encloses && other->place < big.place) continue;
            const Overlap quick = quick_overlap(big, *other);
            if (quick == Overlap::no) continue;
            if (quick == Overlap::unsure && (!boxes_overlap(big, *other) || !bullet_direct_overlap(big, *other)))
                continue;
            const Pair pair = pair_of(&big, other);
            for (; earlier != merging.end() && *earlier < pair; ++earlier) current.push_back(*earlier);
            current.push_back(pair);
        }
        current.insert(current.end(), earlier, merging.end());
    }

    void collect_pairs() {
        merging.clear();
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            btBroadphasePair& pair = pairs[i];
            const VolumeEntry* a = &entry_of(pair.m_pProxy0);
            const VolumeEntry* b = &entry_of(pair.m_pProxy1);
            // Two volumes of one object never touch each other.
            if (a->order == b->order) continue;
            if (!overlap(pair, *a, *b)) continue;
            merging.push_back(pair_of(a, b));
        }
        // The broadphase's pairs are few; the direct pass's, one per shot, come sorted and are
        // merged in as they come rather than sorted again every frame. Each pass merges into
        // `current` what the passes before it left in `merging`.
        std::sort(merging.begin(), merging.end());
        for (VolumeEntry* big : enclosing) {
            merge_enclosed_pairs(*big);
            std::swap(merging, current);
        }
        std::swap(merging, current);
        ENGINE_ASSERT(std::is_sorted(current.begin(), current.end()), "the pairs of a detection out of order");
        // Objects with several volumes meet once, however many of their volumes overlap.
        current.erase(std::unique(current.begin(), current.end()), current.end());
    }

    // Moving spheres that met somewhere along their paths over the step, though not at its end.
    void add_swept_pairs() {
        swept.clear();
        swept_entries.clear();
        for (VolumeEntry* e : live_entries)
            if (e->in_world && e->makes_contacts && e->kind == CollisionVolume::Shape::sphere && e->swept_from != e->centre) {
                swept.push_back({e->swept_from, e->centre, e->extents.x});
                swept_entries.push_back(e);
            }
        const auto& met = swept_pairs.find(swept);
        if (met.empty()) return;
        for (auto [a, b] : met)
            if (swept_entries[a]->order != swept_entries[b]->order) current.push_back(pair_of(swept_entries[a], swept_entries[b]));
        std::sort(current.begin(), current.end());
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

PhysicsWorld::PhysicsWorld() : m_impl((use_block_pool_for_bullet(), std::make_unique<Impl>())) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::add_volume(CollisionVolume& volume) {
    ENGINE_ASSERT(volume.native == nullptr, "collision volume registered twice");
    VolumeEntry& entry = m_impl->volumes.make();
    entry.volume = &volume;
    entry.object = volume.object().id();
    entry.order = volume.object().creation_order();
    entry.bullet.setUserPointer(&entry);
    // The handle travels with the Bullet object, for anyone reading Bullet's results directly.
    entry.bullet.setUserIndex(static_cast<int>(entry.object.index));
    entry.bullet.setUserIndex2(static_cast<int>(entry.object.generation));
    // Bullet's default static flag stays: it spares large volumes (the field's box, the pick
    // surface) the size check that Bullet applies to moving objects and that would switch them off.
    entry.bullet.setCollisionFlags(entry.bullet.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Nothing here ever sleeps: there is no dynamics world to wake it again.
    entry.bullet.setActivationState(DISABLE_DEACTIVATION);
    volume.native = &entry;
    Impl& impl = *m_impl;
    entry.live_index = static_cast<std::uint32_t>(impl.live_entries.size());
    impl.live_entries.push_back(&entry);
    if (entry.order < impl.latest_live_order) impl.live_unordered = true;
    else impl.latest_live_order = entry.order;
}

void PhysicsWorld::remove_volume(CollisionVolume& volume) {
    auto* entry = static_cast<VolumeEntry*>(volume.native);
    if (entry == nullptr) return;
    m_impl->leave_world(*entry);
    m_impl->live_entries[entry->live_index] = nullptr;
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
    const std::vector<RigidBody*>& bodies = m_impl->bodies;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (i + 2 * prefetch_distance < bodies.size()) prefetch(bodies[i + 2 * prefetch_distance], 2);
        if (i + prefetch_distance < bodies.size()) bodies[i + prefetch_distance]->object().prefetch();
        RigidBody* body = bodies[i];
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
    // The boxes are in the broadphase already (sync_all); the pairs are tested in collect_pairs.
    impl.world.computeOverlappingPairs();
    impl.collect_pairs();
    impl.add_swept_pairs();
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
    for (VolumeEntry* entry : m_impl->live_entries)
        if (entry->in_world) place_in_bullet(*entry);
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
