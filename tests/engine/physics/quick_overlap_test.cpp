/*
 * Holds a fast overlap test for spheres and boxes against Bullet's own contact test. The fast test
 * may answer yes, no or unsure, and only a yes or no is compared with Bullet. A table fixes the
 * expected answer for chosen pairs, including those that must stay unsure; a second test sweeps
 * small offsets around the touching distance at growing distances from the origin.
 */
#include "engine/physics/quick_overlap.hpp"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/bullet_world.hpp"

namespace {

using engine::Overlap;
using engine::PlacedShape;
using engine::quat;
using engine::vec3;
using Shape = engine::CollisionVolume::Shape;

// The radius travels in extents.x, the only component BulletJudge reads for a sphere. The
// quaternion takes w first, so (1, 0, 0, 0) is no rotation.
PlacedShape sphere(vec3 centre, float radius) { return {Shape::sphere, centre, vec3(radius, 0.0f, 0.0f), quat(1, 0, 0, 0)}; }
PlacedShape box(vec3 centre, vec3 half_extents, quat rotation = quat(1, 0, 0, 0)) {
    return {Shape::box, centre, half_extents, rotation};
}

// Bullet's own answer for a pair, with the algorithms and shapes the physics world uses.
class BulletJudge {
public:
    bool overlap(const PlacedShape& a, const PlacedShape& b) {
        Body first(a), second(b);
        Penetration found;
        // The two objects need not be added to the world, so a query leaves nothing behind and one
        // judge can serve many pairs.
        bullet.world.contactPairTest(&first.object, &second.object, found);
        return found.penetrates;
    }

private:
    struct Body {
        explicit Body(const PlacedShape& placed) {
            if (placed.kind == Shape::sphere) {
                shape = std::make_unique<btSphereShape>(placed.extents.x);
            } else {
                auto cube = std::make_unique<btBoxShape>(btVector3(placed.extents.x, placed.extents.y, placed.extents.z));
                cube->setMargin(0.0f);
                shape = std::move(cube);
            }
            object.setCollisionShape(shape.get());
            const quat& r = placed.rotation;
            object.setWorldTransform(btTransform(btQuaternion(r.x, r.y, r.z, r.w),
                                                 btVector3(placed.centre.x, placed.centre.y, placed.centre.z)));
        }
        // The object keeps a raw pointer to the shape. Members are destroyed in reverse order, so
        // declaring the shape first keeps it alive as long as the object.
        std::unique_ptr<btCollisionShape> shape;
        btCollisionObject object;
    };
    struct Penetration : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // The distance is negative when the shapes penetrate. Exact touching gives 0 and does
            // not count; one penetrating point is enough for the pair.
            if (point.getDistance() < 0.0f) penetrates = true;
            return 0.0f;
        }
        bool penetrates = false;
    };

    engine::BulletWorld bullet;
};

struct Case {
    std::string name;
    PlacedShape a;
    PlacedShape b;
    Overlap quick;  // what the quick test must answer; a sure answer must also be Bullet's
};

// Must stay above the table, which copies it at start-up: globals of one file are initialised from
// top to bottom.
const quat turned_45 = glm::angleAxis(glm::radians(45.0f), vec3(0, 0, 1));
const float far = 5000.0f;  // beyond the reach where the quick tests trust single precision

// On the diagonal, 0.57735 on three axes is a distance of about 1, the sum of the radii. The long
// axis of the turned box runs through (5, 5, 0): that centre lies 7.07 along it, within 10, while
// (5, -5, 0) lies 7.07 across it, past the half extent 1. Even a sphere well clear of a box is
// expected to be unsure, not no.
const Case cases[] = {
    {"spheres_clearly_apart", sphere({0, 0, 0}, 1), sphere({3, 0, 0}, 1), Overlap::no},
    {"spheres_clearly_overlapping", sphere({0, 0, 0}, 1), sphere({1.5f, 0, 0}, 1), Overlap::yes},
    {"spheres_touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), Overlap::unsure},
    {"spheres_a_hair_apart", sphere({0, 0, 0}, 1), sphere({2.000002f, 0, 0}, 1), Overlap::unsure},
    {"spheres_a_hair_overlapping", sphere({0, 0, 0}, 1), sphere({1.999998f, 0, 0}, 1), Overlap::unsure},
    {"spheres_touching_on_a_diagonal", sphere({1, 1, 1}, 0.5f), sphere({1.577350f, 1.577350f, 1.577350f}, 0.5f),
     Overlap::unsure},
    {"spheres_overlapping_far_out", sphere({far, 0, 0}, 1), sphere({far + 1.5f, 0, 0}, 1), Overlap::unsure},
    {"spheres_apart_far_out", sphere({0, far, 0}, 1), sphere({0, far + 3, 0}, 1), Overlap::unsure},
    {"sphere_deep_in_a_box", sphere({1, 2, 0}, 0.5f), box({0, 0, 0}, {10, 10, 10}), Overlap::yes},
    {"box_then_sphere_deep_in_it", box({0, 0, 0}, {10, 10, 10}), sphere({-3, 4, 5}, 0.5f), Overlap::yes},
    {"sphere_centre_on_a_face", sphere({10, 0, 0}, 0.5f), box({0, 0, 0}, {10, 10, 10}), Overlap::unsure},
    {"sphere_grazing_a_face_from_outside", sphere({10.5f, 0, 0}, 0.5f), box({0, 0, 0}, {10, 10, 10}), Overlap::unsure},
    {"sphere_clear_of_a_box", sphere({20, 0, 0}, 0.5f), box({0, 0, 0}, {10, 10, 10}), Overlap::unsure},
    {"sphere_inside_a_turned_box", sphere({5, 5, 0}, 0.5f), box({0, 0, 0}, {10, 1, 1}, turned_45), Overlap::yes},
    {"sphere_beside_a_turned_box", sphere({5, -5, 0}, 0.5f), box({0, 0, 0}, {10, 1, 1}, turned_45), Overlap::unsure},
    {"sphere_in_a_box_far_out", sphere({far, 0, 0}, 0.5f), box({far, 0, 0}, {10, 10, 10}), Overlap::unsure},
    {"sphere_in_a_huge_box", sphere({0, 0, 0}, 0.5f), box({0, 0, 0}, {far, far, far}), Overlap::unsure},
    {"point_sphere_in_a_box", sphere({0, 0, 0}, 0.0f), box({0, 0, 0}, {10, 10, 10}), Overlap::unsure},
    {"two_boxes", box({0, 0, 0}, {1, 1, 1}), box({0.5f, 0, 0}, {1, 1, 1}), Overlap::unsure},
};

class QuickOverlap : public testing::TestWithParam<Case> {};

TEST_P(QuickOverlap, IsSureOnlyWhereItAgreesWithBullet) {
    const Case& c = GetParam();
    const Overlap quick = engine::quick_overlap(c.a, c.b);
    EXPECT_EQ(quick, c.quick);
    if (quick == Overlap::unsure) return;
    BulletJudge bullet;
    EXPECT_EQ(quick == Overlap::yes, bullet.overlap(c.a, c.b));
}

INSTANTIATE_TEST_SUITE_P(Pairs, QuickOverlap, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& named) { return named.param.name; });

}  // namespace

// Around the touching distance, at every reach the quick tests trust, any sure answer is Bullet's.
TEST(QuickOverlapNearTouching, AgreesWithBulletOnEitherSideOfTheMargin) {
    BulletJudge bullet;
    const float offsets[] = {-1e-2f, -1e-3f, -1e-4f, -1e-5f, -1e-6f, 0.0f, 1e-6f, 1e-5f, 1e-4f, 1e-3f, 1e-2f};
    // Floats near 4000 are about 0.00024 apart, so there an offset of 1e-4 rounds away and the
    // spheres touch exactly; the failure message prints the centres actually used.
    for (float reach : {0.0f, 30.0f, 1000.0f, 4000.0f}) {
        for (float offset : offsets) {
            const PlacedShape a = sphere({reach, 0, 0}, 2.0f);
            // A positive offset parts the two spheres, whose radii add up to 3. In the second pair
            // it pushes the sphere out through the face it touches from within: at reach 0, an
            // offset of 0.01 puts its centre at 9.51 and its far side at 10.01. In the third it
            // moves the centre from the face into the box.
            const PlacedShape pairs[][2] = {
                {a, sphere({reach + 3.0f + offset, 0, 0}, 1.0f)},
                {sphere({reach + 10.0f - 0.5f + offset, 0, 0}, 0.5f), box({reach, 0, 0}, {10, 10, 10})},
                {sphere({reach + 10.0f - offset, 0, 0}, 0.5f), box({reach, 0, 0}, {10, 10, 10})},
            };
            for (const auto& pair : pairs) {
                const Overlap quick = engine::quick_overlap(pair[0], pair[1]);
                if (quick == Overlap::unsure) continue;
                EXPECT_EQ(quick == Overlap::yes, bullet.overlap(pair[0], pair[1]))
                    << "reach " << reach << ", offset " << offset << ", centres x " << pair[0].centre.x << " and "
                    << pair[1].centre.x;
            }
        }
    }
}
