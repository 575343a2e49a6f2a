/*
 * Moves bodies through whole engine steps and compares the resulting poses with values worked out
 * by hand, then checks the JSON text that components write. Each test builds its own engine, so
 * clock settings and objects do not carry over. Velocities are per second, so the expected
 * movement is the velocity times the frames and the frame time.
 */
#include <string>

#include "engine/core/clock.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "support/test_engine.hpp"

#include <gtest/gtest.h>

namespace {

using engine::RigidBody;
using engine::SceneObject;
using engine::quat;
using engine::vec3;

void expect_near(vec3 actual, vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(RigidBody, MovesByVelocityTimesTheScaledFrameTimeOnlyWhileLive) {
    test::TestEngine t;
    auto make = [&](const char* name) -> RigidBody& {
        SceneObject& object = t.scene().create(name);
        object.set_position(vec3(1, 0, 1));
        RigidBody& body = object.add<RigidBody>();
        body.velocity = vec3(3, 0, -6);
        return body;
    };
    RigidBody& moving = make("Moving");
    make("Switched off").set_enabled(false);
    make("Inactive").object().set_active(false);

    t.services().clock.set_time_scale(0.5f);
    t.step(30);
    // At 60 frames a second this is 0.25 s of scaled time, so the body moves by (0.75, 0, -1.5) to
    // (1.75, 0, -0.5).
    expect_near(moving.position(), vec3(1, 0, 1) + vec3(3, 0, -6) * (30 * engine::frame_time * 0.5f));
    // Compared exactly: a body that is not live must not drift even by a rounding error.
    EXPECT_EQ(t.scene().find_by_name("Switched off")->position(), vec3(1, 0, 1));
    EXPECT_EQ(t.scene().find_by_name("Inactive")->position(), vec3(1, 0, 1));
}

TEST(RigidBody, TurnsAboutWorldAxes) {
    test::TestEngine t;
    RigidBody& body = t.scene().create("Body").add<RigidBody>();
    body.set_euler(vec3(90, 0, 0));  // nose down: forward is -y
    body.angular_velocity = vec3(0, 0, glm::radians(90.0f));
    // 60 frames make one second, a quarter turn at 90 degrees per second. Rounding adds up over
    // the small turns, hence the wider tolerance below.
    t.step(60);
    // A quarter turn about the world's z carries -y onto +x; about the body's own z it would
    // leave the nose where it was.
    expect_near(body.object().forward(), vec3(1, 0, 0), 1e-3f);
}

TEST(RigidBody, ChildMovesInWorldSpaceWhateverItsParent) {
    test::TestEngine t;
    SceneObject& parent = t.scene().create("Carrier");
    parent.set_euler(vec3(0, 90, 0));
    parent.set_local_scale(vec3(2));
    SceneObject& child = t.scene().create("Drone", &parent);
    child.set_local_position(vec3(1, 0, 0));
    RigidBody& body = child.add<RigidBody>();
    // One unit a frame along the world's x. Taken in the parent's space it would run along the
    // world's -z at twice the length: 6 units in three frames instead of 3.
    body.velocity = vec3(60, 0, 0);
    body.angular_velocity = vec3(0, 1, 0);
    const vec3 start = child.position();

    t.step(3);
    expect_near(child.position(), start + vec3(3, 0, 0), 1e-3f);
    body.set_euler(vec3(0, 45, 0));
    expect_near(body.euler(), vec3(0, 45, 0), 1e-3f);
    EXPECT_EQ(body.position(), child.position());
}

TEST(RigidBody, DumpsVectorsAsArraysOfFloats) {
    test::TestEngine t;
    SceneObject& object = t.scene().create("Shot");
    RigidBody& body = object.add<RigidBody>();
    body.velocity = vec3(1.5f, 0, -0.1f);
    body.angular_velocity = vec3(0, 10, 0);
    auto& volume = object.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(0.25f));
    volume.center = vec3(0, 0.5f, 0);
    // A second volume on the same object. The references to the body and the first volume are used
    // again below, so they must stay valid when components are added.
    auto& boundary = object.add<engine::CollisionVolume>(
        engine::CollisionVolume::box(vec3(40, 1, 25), engine::layers::pick_surface));

    engine::Json out = engine::Json::object();
    body.dump_fields(out);
    // The text fixes the order of the members too, and -0.1 must be written as a float: widened to
    // double it would read -0.10000000149011612.
    EXPECT_EQ(engine::to_compact_text(out), R"({"velocity":[1.5,0.0,-0.1],"angular_velocity":[0.0,10.0,0.0]})");
    out = engine::Json::object();
    volume.dump_fields(out);
    EXPECT_EQ(engine::to_compact_text(out), R"({"shape":"sphere","radius":0.25,"center":[0.0,0.5,0.0],"layer":1})");
    out = engine::Json::object();
    boundary.dump_fields(out);
    EXPECT_EQ(engine::to_compact_text(out),
              R"({"shape":"box","half_extents":[40.0,1.0,25.0],"center":[0.0,0.0,0.0],"layer":2})");
}

}  // namespace
