// The menu's shuttles, carried across the screen and tilted by their click-and-drag motion.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/rigid_body.hpp"
#include "game/ui/click_and_drag.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::vec3;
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
        for (int i = 1; i <= 600; ++i) {
            t.step();
            if (done()) return i;
        }
        return -1;
    }
    bool resting() const { return body->velocity == vec3(0.0f); }
    float tilt() const { return object.euler().z; }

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
    EXPECT_NEAR(tilting, 210, 3);
    EXPECT_NEAR(s.tilt(), 170.0f, 1e-3f);
    EXPECT_NEAR(s.object.euler().y, 210.0f, 1e-2f);
    EXPECT_EQ(s.body->velocity, vec3(10.0f, 0.0f, 0.0f));

    const int crossing = s.until([&] { return s.resting(); });
    EXPECT_NEAR(crossing, 180, 2);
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
        s.t.step();
        ASSERT_FALSE(s.resting()) << "frame " << i;
    }
}

}  // namespace
