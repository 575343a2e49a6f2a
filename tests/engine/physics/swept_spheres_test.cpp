// Small fast spheres that cross each other between two detections: apart at the end of every
// step, they still meet if their paths over one step bring them together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/swept_spheres.hpp"
#include "physics_fixture.hpp"

namespace {

using engine::vec3;
using Lines = std::vector<std::string>;

struct CrossCase {
    const char* name;
    vec3 a_start, a_velocity;  // units per second; 60 is one unit a frame
    vec3 b_start, b_velocity;
    Lines journal;             // the first frames' contacts
};

const CrossCase cross_cases[] = {
    // Full-strength shots head on: 1.33 units a frame closing against 0.6 of combined size. At
    // the end of frame 3 they are 0.65 apart and approaching, at the end of frame 4 0.68 past.
    {"HeadOn", vec3(-2.325f, 0, 0), vec3(40, 0, 0), vec3(2.325f, 0, 0), vec3(-40, 0, 0),
     {"4 A begins B", "4 B begins A", "5 A ends B", "5 B ends A"}},
    // At right angles through one point within frame 4, apart at the end of frames 3 and 4.
    {"CrossingPaths", vec3(-4.45f, 0, 0), vec3(80, 0, 0), vec3(0, 0, -4.45f), vec3(0, 0, 80),
     {"4 A begins B", "4 B begins A", "5 A ends B", "5 B ends A"}},
    // Side by side, 0.7 apart: their paths never come within 0.6.
    {"ParallelApart", vec3(-2.325f, 0, 0), vec3(40, 0, 0), vec3(2.325f, 0, 0.7f), vec3(-40, 0, 0), {}},
    // Through one point, the second long after the first.
    {"SamePointAtOtherTimes", vec3(-2.325f, 0, 0), vec3(40, 0, 0), vec3(0, 0, -6.5f), vec3(0, 0, 40), {}},
};

class FastSpheres : public test::PhysicsTest, public ::testing::WithParamInterface<CrossCase> {
protected:
    void fly(const std::string& name, vec3 start, vec3 velocity) {
        sphere(name, start, 0.3f).add<engine::RigidBody>().velocity = velocity;
    }
};

TEST_P(FastSpheres, MeetWhereTheirPathsOverAStepMeet) {
    const CrossCase& c = GetParam();
    fly("A", c.a_start, c.a_velocity);
    fly("B", c.b_start, c.b_velocity);
    t.step(8);
    EXPECT_EQ(journal, c.journal);
}

INSTANTIATE_TEST_SUITE_P(Physics, FastSpheres, ::testing::ValuesIn(cross_cases), test::CaseName{});

// The pair search gives each meeting pair once, lower place first, among many that do not meet.
TEST(SweptSpheres, EveryMeetingPairOnceAmongManyApart) {
    std::vector<engine::SweptSphere> spheres;
    for (int i = 0; i < 200; ++i) {
        const float z = static_cast<float>(i) * 2.0f;  // rows far apart: no two rows meet
        spheres.push_back({vec3(-1, 0, z), vec3(1, 0, z), 0.3f});
    }
    // Head on with rows 17 and 150, and one that flies along row 40 far behind its sphere.
    spheres.push_back({vec3(1, 0, 34), vec3(-1, 0, 34), 0.3f});
    spheres.push_back({vec3(1, 0, 300), vec3(-1, 0, 300), 0.3f});
    spheres.push_back({vec3(-9, 0, 80), vec3(-7, 0, 80), 0.3f});
    // Two pairs that fly head on far and wide, clear of the rows: across all their depth, and
    // across a long stretch of x beyond the last.
    spheres.push_back({vec3(50, 0, 0), vec3(50, 0, 400), 0.3f});
    spheres.push_back({vec3(50, 0, 400), vec3(50, 0, 0), 0.3f});
    spheres.push_back({vec3(-300, 0, 420), vec3(300, 0, 420), 0.3f});
    spheres.push_back({vec3(300, 0, 420), vec3(-300, 0, 420), 0.3f});
    engine::SweptSpherePairs pairs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found = pairs.find(spheres);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{17, 200}, {150, 201}, {203, 204}, {205, 206}}));
}

}  // namespace
