/*
 * Casts rays into one small scene and checks which object is met, how far away and at what point.
 * The fixture builds the scene before each test and runs one step. The table-driven test queries
 * it unchanged, while the last test moves, scales and deactivates a sphere without stepping again,
 * so each ray must take in the new state by itself.
 */
#include <optional>
#include <string>

#include "physics_fixture.hpp"

namespace {

using test::PhysicsTest;
using engine::layers::all;
using engine::layers::pick_surface;
using engine::layers::standard;
using engine::vec3;

struct RayCase {
    const char* name;
    vec3 origin;
    vec3 direction;
    float max_distance;
    std::uint32_t mask;
    const char* hit;  // the name of the object met, or nullptr for none
    float distance;
};

// Planet's top is at y = 1, so a ray from 20 runs 19; Surface's top is at -1 + 0.5 = -0.5, which
// gives 20.5. The slanted ray aims at the origin from sqrt(100 + 400) = 22.36 away and stops one
// radius earlier, at 21.36.
const RayCase ray_cases[] = {
    // The camera sits inside the boundary box, which a ray leaving it does not meet.
    {"NearestOfSeveral", vec3(0, 20, 0), vec3(0, -1, 0), 100, all, "Planet", 19},
    {"OnlyTheLayersOfTheMask", vec3(0, 20, 0), vec3(0, -1, 0), 100, pick_surface, "Surface", 20.5f},
    {"SwitchedOffVolumeIsSkipped", vec3(0, 20, 5), vec3(0, -1, 0), 100, all, "Surface", 20.5f},
    {"InactiveObjectIsSkipped", vec3(0, 20, -5), vec3(0, -1, 0), 100, all, "Surface", 20.5f},
    {"OutOfReach", vec3(0, 20, 0), vec3(0, -1, 0), 10, all, nullptr, 0},
    {"EmptyMask", vec3(0, 20, 0), vec3(0, -1, 0), 100, 0, nullptr, 0},
    {"DirectionOfAnyLength", vec3(0, 20, 0), vec3(0, -5, 0), 100, all, "Planet", 19},
    {"ZeroDirection", vec3(0, 20, 0), vec3(0), 100, all, nullptr, 0},
    {"BoxMetFromOutside", vec3(0, 40, 0), vec3(0, -1, 0), 100, standard, "Boundary", 15},
    // The wall is stretched along its local z and turned a quarter about y: its face is at x = 16.
    {"TurnedScaledBox", vec3(10, 0, 0), vec3(1, 0, 0), 100, standard, "Wall", 6},
    {"Slanted", vec3(-10, 20, 0), vec3(10, -20, 0), 100, standard, "Planet", 21.3606798f},
};

class RayCast : public test::PhysicsTest, public ::testing::WithParamInterface<RayCase> {
protected:
    void SetUp() override {
        box("Surface", vec3(0, -1, 0), vec3(50, 0.5f, 50), pick_surface);
        box("Boundary", vec3(0), vec3(30, 25, 30));
        sphere("Planet", vec3(0), 1.0f);
        sphere("Hidden", vec3(0, 0, 5), 1.0f).get<engine::CollisionVolume>().set_enabled(false);
        SceneObject& fleet = scene().create("Fleet");
        fleet.set_active(false);
        place("Parked", vec3(0, 0, -5), engine::CollisionVolume::sphere(1.0f), &fleet);
        SceneObject& wall = box("Wall", vec3(20, 0, 0), vec3(1));
        wall.set_local_scale(vec3(1, 1, 4));
        wall.set_euler(vec3(0, 90, 0));
        t.step();
    }
    using SceneObject = engine::SceneObject;
};

TEST_P(RayCast, ReturnsTheNearestLiveVolumeOnTheMask) {
    const RayCase& c = GetParam();
    std::optional<engine::RayHit> hit = physics().ray_cast(c.origin, c.direction, c.max_distance, c.mask);
    if (c.hit == nullptr) {
        // The message is evaluated only when the check fails, which is when hit holds a value.
        EXPECT_FALSE(hit) << "met " << scene().find(hit->object)->name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(scene().find(hit->object)->name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    // Normalising makes c.distance a length in world units: direction (0, -5, 0) with 19 gives y =
    // 20 - 19 = 1. The zero direction has no length to divide by, but its case expects no hit and
    // has returned already.
    const vec3 expected = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::distance(hit->point, expected), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, RayCast, ::testing::ValuesIn(ray_cases),
                         test::CaseName());

// Runs on the parameterised fixture without a parameter, so GetParam must not be called here.
TEST_F(RayCast, SeesChangesMadeSinceTheLastDetection) {
    SceneObject& planet = *scene().find_by_name("Planet");
    planet.set_position(vec3(0, 0, 10));
    std::optional<engine::RayHit> hit = physics().ray_cast(vec3(0, 20, 10), vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, planet.id());

    planet.set_local_scale(vec3(4));
    hit = physics().ray_cast(vec3(0, 20, 10), vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit);
    // Radius 1 scaled by 4 puts the top at y = 4, and 20 - 4 = 16.
    EXPECT_NEAR(hit->distance, 16.0f, 1e-3f);

    planet.set_active(false);
    hit = physics().ray_cast(vec3(0, 20, 10), vec3(0, -1, 0), 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(scene().find(hit->object)->name(), "Surface");
}

}  // namespace
