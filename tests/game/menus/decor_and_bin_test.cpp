// The menu's shuttles, and the editor's recycle bin under a dragged planet.
#include <gtest/gtest.h>

#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/layout/go_obstacle_planet.hpp"
#include "game/layout/papelera.hpp"
#include "game/menus/menu_game.hpp"
#include "game/ui/click_and_drag.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::vec3;
using test::MenuGame;

// Holds one shuttle in an engine of its own. Its ends lie 30 units apart along x, so at the 10
// units a second the tests expect, a leg takes 3 seconds, or 180 frames.
struct Shuttle {
    explicit Shuttle(float tilt) : object(t.scene().create("Shuttle")) {
        body = &object.add<engine::RigidBody>();
        auto& c = object.add<game::ClickAndDrag>();
        c.InitialPosition = vec3(-10.0f, 5.0f, 40.0f);
        c.FinalPosition = vec3(20.0f, 5.0f, 40.0f);
        c.Rotation = tilt;
        c.FixedRotation = 30.0f;
    }
    // Frames until `done`, at most 600 (a leg is 180, a 10-degree tilt about 210).
    int until(const std::function<bool()>& done) {
        // Steps before it tests, so the least result is 1 and a condition that already holds still
        // costs a frame. The -1 of a timeout falls outside the ranges the tests compare with.
        for (int i = 1; i <= 600; ++i) {
            t.step();
            if (done()) return i;
        }
        return -1;
    }
    // Looks at the linear velocity alone, so a shuttle turning at one of its ends still counts as
    // resting. The comparison is exact: a leftover drift, however small, would read as moving.
    bool resting() const { return body->velocity == vec3(0.0f); }
    float tilt() const { return object.euler().z; }

    // Must stay above `object`: members are initialised in declaration order, and `object` is
    // created in this engine's scene.
    test::TestEngine t;
    engine::SceneObject& object;
    engine::RigidBody* body = nullptr;
};

TEST(Shuttle, TiltsAtTheStartCrossesInThreeSecondsTiltsBackAndReturns) {
    Shuttle s(10.0f);
    s.t.step();
    EXPECT_EQ(s.object.position(), vec3(-10.0f, 5.0f, 40.0f));
    EXPECT_TRUE(s.resting());
    // Untilted at the start point, it has begun to tilt within its first frame.
    EXPECT_NEAR(s.tilt(), 180.0f - 0.05f * 57.29578f / 60.0f, 1e-3f);
    EXPECT_NEAR(s.object.euler().y, 210.0f, 1e-3f);  // the fixed turn, read back past 180

    // The tilt about its own axis: the fixed turn stays while the angle about z falls.
    const int tilting = s.until([&] { return !s.resting(); });
    // The first frame above took 0.05 * 57.29578 / 60, about 0.0477 degrees, off the angle. At
    // that rate 10 degrees need about 209.4 frames, and the margin leaves room for the frame
    // already run.
    EXPECT_NEAR(tilting, 210, 3);
    EXPECT_NEAR(s.tilt(), 170.0f, 1e-3f);
    EXPECT_NEAR(s.object.euler().y, 210.0f, 1e-2f);
    EXPECT_EQ(s.body->velocity, vec3(10.0f, 0.0f, 0.0f));

    const int crossing = s.until([&] { return s.resting(); });
    EXPECT_NEAR(crossing, 180, 2);
    // Exact on purpose: one frame covers 10 / 60, about 0.17 units, so stopping a frame early or
    // late without being set on the end point would fail here.
    EXPECT_EQ(s.object.position(), vec3(20.0f, 5.0f, 40.0f));

    const int tilting_back = s.until([&] { return !s.resting(); });
    EXPECT_NEAR(tilting_back, 210, 3);
    EXPECT_NEAR(s.tilt(), 180.0f, 1e-3f);
    EXPECT_EQ(s.body->velocity, vec3(-10.0f, 0.0f, 0.0f));

    const int returning = s.until([&] { return s.resting(); });
    EXPECT_NEAR(returning, 180, 2);
    EXPECT_EQ(s.object.position(), vec3(-10.0f, 5.0f, 40.0f));
    EXPECT_NE(s.body->angular_velocity, vec3(0.0f));  // and the next tilt has begun
}

TEST(Shuttle, WithoutATiltItLeavesTheFrameAfterArriving) {
    Shuttle s(0.0f);
    s.t.step();
    EXPECT_TRUE(s.resting());
    s.t.step();
    EXPECT_FALSE(s.resting());
    // Between the ends it never stops.
    for (int i = 0; i < 150; ++i) {
        // With the frame before the loop this makes 151 moving frames, short of the 180 of a leg,
        // so the stop at the far end cannot fall inside the loop.
        s.t.step();
        ASSERT_FALSE(s.resting()) << "frame " << i;
    }
}

class RecycleBin : public testing::Test {
protected:
    // Reaches the editor through the menu's own buttons. A fatal failure in here makes GoogleTest
    // skip the test body, so the tests can rely on the editor scene being active.
    void SetUp() override {
        game.start();
        game.click("Canvas/Main/Buttons/Creator");
        game.click("Canvas/Creator_Menu/Ventana/New_Scenario");
        ASSERT_EQ(game.scene().active_name(), "Level - Creator");
        game.step();
    }
    engine::vec2 screen_of(vec3 world) {
        return game.scene().find_by_name("Main Camera")->get<engine::Camera>().world_to_screen_point(world, game.services().screen);
    }
    engine::vec2 bin_centre() {
        return game.scene().widgets().screen_rect(*game.scene().find_path("GUI Objects/RecycleBin"), game.services().screen).center();
    }
    std::string at(engine::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    game::Papelera& bin() { return game.scene().find_path("GUI Objects/RecycleBin")->get<game::Papelera>(); }
    MenuGame game;
};

TEST_F(RecycleBin, FollowsTheScreenShapeAndLogsWhereItIs) {
    // The expected x follows the ratio of width to height: 36.7 * 1.7778 * 0.5 is about 32.62 on a
    // 1280 by 720 screen.
    EXPECT_NEAR(game.scene().find_by_name("RecycleBin")->position().x, 36.7f * (1280.0f / 720.0f) * 0.5f, 1e-3f);
    bool width = false, height = false;
    for (const engine::LogLine& line : game.services().log.lines()) {
        width = width || line.text == "1280";
        height = height || line.text == "720";
    }
    EXPECT_TRUE(width && height);
}

TEST_F(RecycleBin, APlanetDraggedOntoTheBinIsThrownAwayAndTheBinLightsUnderIt) {
    game.click("GUI Objects/Add_Planet");
    game.click("GUI Objects/Add_Planet");
    game.step();
    ASSERT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 2u);
    engine::SceneObject* planet = game.scene().find_all_by_tag("Obstacle_Planet")[0];
    const engine::vec2 from = screen_of(planet->position());
    const engine::vec2 to = bin_centre();
    // Press, halfway point and bin each get a frame of their own, and no release is queued. The
    // checks after the three steps therefore see the planet still held over the bin.
    game.script("1 down " + at(from) + "\n2 move " + at((from + to) * 0.5f) + "\n3 move " + at(to) + "\n");
    game.step(3);
    EXPECT_TRUE(planet->get<game::GO_Obstacle_Planet>().movement);
    EXPECT_TRUE(bin().borrar);
    // `planet` must not be read after this release, which is expected to remove its object from
    // the scene.
    game.script("1 up " + at(to) + "\n");
    game.step(2);
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 1u);

    // Leaving the bin puts it out again; a press and release on the bin with nothing held
    // throws nothing away.
    game.script("1 move 640 360\n2 down " + at(to) + "\n3 up " + at(to) + "\n");
    // Runs the move alone. The press and release stay queued, now due in frames 1 and 2, so the
    // later step(3) runs both and one frame more.
    game.step(1);
    EXPECT_FALSE(bin().borrar);
    game.step(3);
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 1u);
}

}  // namespace
