/*
 * Drives planets in a layout scene with simulated pointer, touch and key input, and checks
 * grabbing, dragging, scaling and throwing away. The Editor fixture turns each gesture into whole
 * frames, and the tests then read the planet's transform, its movement flag and the log. A planet
 * needs one frame after it is added, for its start step, before the input begins. Keys and pinches
 * are tried on a planet that an earlier press has grabbed, so the order of press, change and
 * release matters throughout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/layout_scene.hpp"

namespace {

using engine::Input;
using engine::SceneObject;
using engine::vec2;
using engine::vec3;
using game::GO_Obstacle_Planet;

// The planet under test sits at the field point in the middle of the screen.
const vec3 centre{0.0f, 0.0f, 20.0f};
// The pixel at which centre appears, so a press here lands on a planet placed at centre.
const vec2 screen_centre{640.0f, 360.0f};

// Compares the whole text of a line, so a longer message that merely contains the name is not
// counted, and a name logged twice shows up as 2.
int lines_equal(const engine::Log& log, const std::string& text) {
    int n = 0;
    for (const engine::LogLine& line : log.lines()) n += line.text == text;
    return n;
}

// Each input helper runs exactly one frame with one event in it, so two calls never fall into the
// same frame; tests that need simultaneous events call frame() directly. Mode -3 is the one in
// which planets can be edited.
struct Editor : test::LayoutScene {
    explicit Editor(std::int32_t mode = -3) : LayoutScene(mode) {}

    void press(vec2 at) { frame([&](Input& in) { in.press_pointer(at); }); }
    void move(vec2 to) { frame([&](Input& in) { in.move_pointer(to); }); }
    void release(vec2 at) { frame([&](Input& in) { in.release_pointer(at); }); }
    void key(const char* name) { frame([&](Input& in) { in.press_key(name); }); }
    // Gives the pixel of a field point at height 0. Where a planet covers that point, the ray
    // through the pixel meets the planet's surface first.
    vec2 over(float x, float z) { return screen_of(vec3(x, 0.0f, z)); }
};

TEST(PlanetObstacle, StartStepTagsThePlanetAndFixesItsPull) {
    Editor t;
    SceneObject& bare = t.scene().create("Bare planet");
    bare.set_local_scale(vec3(0.2f));
    GO_Obstacle_Planet& planet = bare.add<GO_Obstacle_Planet>();
    t.frame();
    EXPECT_EQ(bare.tag(), "Obstacle_Planet");
    EXPECT_FLOAT_EQ(planet.Gravity, 3.14159f * 0.01f);
    const float half = 0.2f * 0.5f;
    // Exact equality holds only if the same float operations run in the same order, so this
    // expression has to keep the order used by the planet.
    EXPECT_EQ(planet.Gravity, half * half * 3.14159f) << "the stored constant, not full-precision pi";
    EXPECT_EQ(planet.App_Manager.get(), &t.app());

    // Resizing in the editor leaves the live planet's pull alone.
    SceneObject& held = t.add_planet("Held", centre, 0.2f);
    // Without this frame the start step would not have run, and the pull read next would not be
    // the computed one.
    t.frame();
    const float pull = held.get<GO_Obstacle_Planet>().Gravity;
    t.press(screen_centre);
    t.key("[+]");
    EXPECT_NE(held.local_scale().x, 0.2f);
    EXPECT_EQ(held.get<GO_Obstacle_Planet>().Gravity, pull);
}

// Goes through a grab, drag, key, pinch and drop on the bin in modes other than -3, and expects
// the planet to stay untouched and the log to name no bin.
TEST(PlanetObstacle, OutsideTheCreatorPlanetsIgnoreEveryInput) {
    for (std::int32_t mode : {0, 1, 21, -1, -2}) {
        SCOPED_TRACE(mode);
        Editor t(mode);
        SceneObject& planet = t.add_planet("Planet - 3", centre, 0.2f);
        t.frame();
        t.press(screen_centre);
        t.move(t.over(-20.0f, 5.0f));
        t.key("[+]");
        t.frame([](Input& in) {
            in.touch_down(0, vec2(600.0f, 300.0f));
            in.touch_down(1, vec2(700.0f, 300.0f));
        });
        // The fingers go from 100 to 200 pixels apart, which would enlarge a held planet in the
        // editor.
        t.frame([](Input& in) { in.touch_move(1, vec2(800.0f, 300.0f)); });
        t.release(t.screen_of(t.bin_position));
        EXPECT_EQ(planet.position(), centre);
        EXPECT_EQ(planet.local_scale(), vec3(0.2f));
        EXPECT_FALSE(planet.get<GO_Obstacle_Planet>().movement);
        EXPECT_FALSE(planet.doomed());
        EXPECT_EQ(lines_equal(t.services().log, "RecycleBin"), 0);
    }
}

// At scale 0.2 a planet has radius 4, so the first press, more than 20 units from either centre,
// misses both. The second must set the flag on the planet under the pointer alone.
TEST(PlanetObstacle, OnlyAPressOnThePlanetItselfGrabsIt) {
    Editor t;
    SceneObject& planet = t.add_planet("Planet - 1", centre, 0.2f);
    SceneObject& other = t.add_planet("Planet - 2", vec3(20.0f, 0.0f, 20.0f), 0.2f);
    t.frame();
    t.press(t.over(-15.0f, 35.0f));  // empty space
    EXPECT_FALSE(planet.get<GO_Obstacle_Planet>().movement);
    EXPECT_FALSE(other.get<GO_Obstacle_Planet>().movement);
    t.release(t.over(-15.0f, 35.0f));
    t.press(t.over(20.0f, 20.0f));  // the other planet
    EXPECT_FALSE(planet.get<GO_Obstacle_Planet>().movement);
    EXPECT_TRUE(other.get<GO_Obstacle_Planet>().movement);
    t.release(t.over(20.0f, 20.0f));
    EXPECT_FALSE(other.get<GO_Obstacle_Planet>().movement) << "every release lets go";
}

TEST(PlanetObstacle, AGrabbedPlanetFollowsThePointerWithItsGrabOffsetAtHeightZero) {
    Editor t;
    SceneObject& planet = t.add_planet("Planet - 5", vec3(0.0f, 3.0f, 20.0f), 0.2f);  // radius 4, lifted
    t.frame();
    // This field point is about 3.5 from the planet's centre at (0, 3, 20), inside the radius of
    // 4, so the ray is sure to hit the sphere although the press is off-centre.
    t.press(t.over(1.5f, 21.0f));  // off-centre, on the planet
    GO_Obstacle_Planet& held = planet.get<GO_Obstacle_Planet>();
    ASSERT_TRUE(held.movement);
    // The grab remembers the planet's place before it is dropped to the field, so the height of 3
    // is still there.
    EXPECT_EQ(held.Original_Position_P, vec3(0.0f, 3.0f, 20.0f));
    EXPECT_NEAR(glm::length(held.Original_Position_M - held.Original_Position_P), 4.0f, 0.05f) << "on the sphere";
    EXPECT_EQ(planet.position().y, 0.0f) << "the first drag frame puts it on the field";

    const vec2 to = t.over(-20.0f, 5.0f);
    t.move(to);
    const vec3 hit = t.surface_under(to);
    // The planet moves by as much as the point under the pointer has moved since the grab, which
    // keeps it from jumping its centre to the pointer. Only x and z are compared with this, since
    // the height is forced to 0.
    const vec3 expected = held.Original_Position_P + (hit - held.Original_Position_M);
    EXPECT_NEAR(planet.position().x, expected.x, 1e-2f);
    EXPECT_NEAR(planet.position().z, expected.z, 1e-2f);
    EXPECT_EQ(planet.position().y, 0.0f);
}

// Only the right twin is pressed, yet the left one has to move by the same amount. Code that adds
// planets to the editor must therefore give them distinct names if they are to be dragged singly.
TEST(PlanetObstacle, PlanetsThatShareANameAreGrabbedAndMovedTogether) {
    Editor t;
    SceneObject& left = t.add_planet("Twin", vec3(-10.0f, 0.0f, 20.0f), 0.15f);
    SceneObject& right = t.add_planet("Twin", vec3(10.0f, 0.0f, 20.0f), 0.15f);
    SceneObject& third = t.add_planet("Single", vec3(0.0f, 0.0f, 35.0f), 0.15f);
    t.frame();
    t.press(t.over(10.0f, 20.0f));
    t.move(t.over(15.0f, 8.0f));
    const vec3 moved_left = left.position() - vec3(-10.0f, 0.0f, 20.0f);
    const vec3 moved_right = right.position() - vec3(10.0f, 0.0f, 20.0f);
    // The pointer goes about 13 units over the field, so 5 shows a real move and keeps the two
    // equal offsets below from passing at zero.
    EXPECT_GT(glm::length(moved_right), 5.0f);
    EXPECT_NEAR(moved_left.x, moved_right.x, 1e-4f);
    EXPECT_NEAR(moved_left.z, moved_right.z, 1e-4f);
    EXPECT_EQ(third.position(), vec3(0.0f, 0.0f, 35.0f));
}

// Each plus multiplies the scale by 1.1 and each minus by 0.9, so a plus followed by a minus
// leaves 0.99 of the size, not the size itself.
TEST(PlanetObstacle, KeypadKeysScaleAHeldPlanetWithoutBounds) {
    Editor t;
    SceneObject& planet = t.add_planet("Planet - 9", centre, 0.2f);
    t.frame();
    t.key("[+]");  // not held yet: nothing
    EXPECT_EQ(planet.local_scale(), vec3(0.2f));

    t.press(screen_centre);
    for (int i = 0; i < 3; ++i) t.key("[+]");
    // Multiplied step by step as the planet does it, because the comparison is exact and a power
    // function could round differently.
    float expected = 0.2f * 1.1f * 1.1f * 1.1f;
    EXPECT_EQ(planet.local_scale(), vec3(expected));
    t.key("[-]");
    expected *= 0.9f;
    EXPECT_EQ(planet.local_scale(), vec3(expected));
    t.frame([](Input& in) {
        in.press_key("[-]");
        in.press_key("[+]");
    });
    expected *= 1.1f;
    EXPECT_EQ(planet.local_scale(), vec3(expected)) << "one step a frame, plus first";
    // From about 0.264, eight steps up give about 0.565, past the pinch limit of 0.5; forty steps
    // down then give about 0.008, far below its 0.1.
    for (int i = 0; i < 8; ++i) t.key("[+]");
    EXPECT_GT(planet.local_scale().x, 0.5f) << "keys know no limit";
    for (int i = 0; i < 40; ++i) t.key("[-]");
    EXPECT_LT(planet.local_scale().x, 0.1f);
}

// The rows fit scale * (1 + change / 50), then held to 0.1 through 0.5. For example 0.4 with -25
// pixels gives 0.4 * 0.5 = 0.2, while 0.2 with -90 gives a negative size that is raised to 0.1.
TEST(PlanetObstacle, PinchScalesByTheChangeOfFingerDistanceWithinItsLimits) {
    struct Case {
        const char* what;
        float scale;
        float spread;  // pixels added to the finger distance in one frame
        float expected;
    } cases[] = {
        {"50 pixels wider doubles", 0.2f, 50.0f, 0.4f},
        {"doubling is held at 0.5", 0.3f, 50.0f, 0.5f},
        {"25 pixels narrower halves", 0.4f, -25.0f, 0.2f},
        {"a hard squeeze stops at 0.1", 0.2f, -90.0f, 0.1f},
        {"keys went past 0.5: back at once", 0.7f, 0.0f, 0.5f},
        {"keys went below 0.1: back at once", 0.05f, 0.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Editor t;
        SceneObject& planet = t.add_planet("Planet - 4", centre, c.scale);
        t.frame();
        // The first finger grabs, the second joins 100 pixels to its right, then it moves.
        t.frame([](Input& in) { in.touch_down(0, screen_centre); });
        ASSERT_TRUE(planet.get<GO_Obstacle_Planet>().movement);
        t.frame([](Input& in) { in.touch_down(1, screen_centre + vec2(100.0f, 0.0f)); });
        // With a spread of 0 the finger does not move at all, so the last two rows show that the
        // limits apply even without a change of distance.
        t.frame([&](Input& in) { in.touch_move(1, screen_centre + vec2(100.0f + c.spread, 0.0f)); });
        EXPECT_FLOAT_EQ(planet.local_scale().x, c.expected);
        EXPECT_EQ(planet.local_scale(), vec3(planet.local_scale().x)) << "all three axes";
        EXPECT_NEAR(planet.position().x, centre.x, 1e-3f) << "the first finger holds it in place";
    }
}

TEST(PlanetObstacle, ReleasingAHeldPlanetOverTheRecycleBinDestroysIt) {
    Editor t;
    SceneObject& doomed = t.add_planet("Planet - 6", centre, 0.2f);
    // The handle turns empty when the planet is destroyed, whereas the plain reference would
    // dangle; after the drop only the handle is read.
    engine::Ref<SceneObject> handle = &doomed;
    SceneObject& kept = t.add_planet("Planet - 8", vec3(20.0f, 0.0f, 30.0f), 0.2f);
    t.frame();

    // Released on the field: the ray meets the planet itself, which is named in the log and stays.
    t.press(t.over(20.0f, 30.0f));
    t.move(t.over(15.0f, 35.0f));
    t.release(t.over(15.0f, 35.0f));
    EXPECT_EQ(lines_equal(t.services().log, "Planet - 8"), 1);
    EXPECT_FALSE(kept.get<GO_Obstacle_Planet>().movement);

    // Released over the bin while not holding anything: nothing is logged, nothing goes.
    const vec2 bin = t.screen_of(t.bin_position);
    // The pointer is over the bin but no button went down, so this release must not count as a
    // drop.
    t.move(bin);
    t.release(bin);
    EXPECT_EQ(lines_equal(t.services().log, "RecycleBin"), 0);

    t.press(screen_centre);
    t.move(bin);
    t.release(bin);
    EXPECT_EQ(lines_equal(t.services().log, "RecycleBin"), 1);
    EXPECT_FALSE(handle) << "gone at the end of the release frame";
    // The planet dropped on the field earlier is the one left.
    EXPECT_EQ(t.planets().size(), 1u);
    EXPECT_FALSE(kept.doomed());
}

}  // namespace
