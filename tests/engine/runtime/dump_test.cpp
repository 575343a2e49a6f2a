/*
 * Builds small scenes, dumps their state to JSON text and parses that text again to check what a
 * reader of the file would get. One test covers the content: managers, objects, log and clock.
 * Another covers the measured cost of the last frame, and the last one compares floats bit by bit
 * after the round trip. The components defined here supply known field values or a known minimum
 * of work.
 */
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "engine/runtime/dump.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::Json;
using engine::vec3;

// Stand-ins named like the game's managers: the dump must find them by type name alone.
class AppManager : public engine::ComponentOf<AppManager> {
public:
    int Actual_Level = -2;
    float Volume = 0.1f;
    void dump_fields(Json& out) const override {
        out["Actual_Level"] = Actual_Level;
        out["Volume"] = Volume;
    }
};

class Marker : public engine::ComponentOf<Marker> {
public:
    float value = 0.0f;
    void dump_fields(Json& out) const override { out["value"] = value; }
};

// The fixed FrameCost gives the tests a known number to look for: its first value, 12, comes back
// as "last_step_us". When the text does not parse, the test is marked as failed and a null value
// is returned.
Json dump_and_read_back(const engine::Scene& scene) {
    // Through the text, as a tool reading the file would see it.
    auto parsed = engine::parse_json(engine::to_compact_text(engine::dump_state(scene, engine::FrameCost{12, 40, 20.5f})));
    EXPECT_TRUE(parsed.ok());
    return parsed.ok() ? *parsed : Json();
}

TEST(Dump, HoldsTheFrameTheManagersEveryObjectAndTheLog) {
    test::TestEngine t;
    // Names two types, of which only AppManager is present in the scene; the other one reads back
    // as null.
    t.services().dump_managers = {"AppManager", "GameManager"};
    auto& app = t.scene().create("App_Manager");
    app.add<AppManager>().Actual_Level = 4;
    auto& parent = t.scene().create("Board");
    parent.set_position(vec3(10, 0, 0));
    parent.set_local_scale(vec3(2, 2, 2));
    auto& child = t.scene().create("Piece", &parent);
    child.set_local_position(vec3(1, 0, 0));
    child.set_local_scale(vec3(0.5f, 1, 3));
    child.set_tag("Player");
    // An inactive object still has to appear in the dump, with "active" set to false.
    child.set_active(false);
    child.add<Marker>().value = 1.5f;
    child.add<Marker>().value = 2.5f;
    child.remove(child.add<Marker>());  // removal scheduled: no longer part of the state
    // Logged before the first step and so stamped with frame 0, while the error after three steps
    // carries frame 3.
    t.services().log.warning("low fuel");
    t.services().clock.set_time_scale(0.5f);
    t.step(3);
    t.services().log.error("out of fuel");

    Json d = dump_and_read_back(t.scene());
    EXPECT_EQ(d["frame"], 3);
    // Three steps of 1/60 s at half speed make 0.025 s.
    EXPECT_FLOAT_EQ(d["time"].get<float>(), 3.0f / 60.0f * 0.5f);
    EXPECT_EQ(d["time_scale"], 0.5f);
    EXPECT_EQ(d["scene"], "Test");
    EXPECT_EQ(d["AppManager"], (Json{{"Actual_Level", 4}, {"Volume", 0.1f}}));
    EXPECT_TRUE(d["GameManager"].is_null());

    const Json& objects = d["objects"];
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["path"], "App_Manager");
    EXPECT_EQ(objects[1]["path"], "Board");
    const Json& piece = objects[2];
    EXPECT_EQ(piece["path"], "Board/Piece");
    EXPECT_EQ(piece["name"], "Piece");
    EXPECT_EQ(piece["tag"], "Player");
    EXPECT_EQ(piece["active"], false);
    EXPECT_EQ(objects[1]["active"], true);
    // World values are dumped, not local ones. The parent's scale applies to the child's offset,
    // 10 + 2 * 1 = 12, and to its own scale, 2 * (0.5, 1, 3) = (1, 2, 6).
    EXPECT_EQ(piece["position"], Json::array({12.0f, 0.0f, 0.0f}));
    EXPECT_EQ(piece["rotation"], Json::array({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(piece["scale"], Json::array({1.0f, 2.0f, 6.0f}));
    // A second component of the same type gets "#2" after its name, so that the keys stay
    // distinct. The third Marker, already scheduled for removal, leaves no entry.
    EXPECT_EQ(piece["components"], (Json{{"Marker", {{"value", 1.5f}}}, {"Marker#2", {{"value", 2.5f}}}}));

    const Json& log = d["log"];
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], (Json{{"level", "warning"}, {"frame", 0}, {"text", "low fuel"}}));
    EXPECT_EQ(log[1], (Json{{"level", "error"}, {"frame", 3}, {"text", "out of fuel"}}));
    EXPECT_EQ(d["frame_cost"]["last_step_us"], 12);
}

// Takes a little time in each frame step, so that its share of the frame is above zero.
class Busy : public engine::ComponentOf<Busy> {
public:
    // Spins on a monotonic clock until 200 microseconds have passed, which gives the test a firm
    // lower bound for the measured time.
    void on_frame() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < until) {
        }
    }
};

TEST(Dump, FrameCostShowsTheLastFramesPhasesAndTheTimedTypes) {
    test::TestEngine t;
    t.scene().create("Worker").add<Busy>();
    t.scene().time_frame_steps_of("Busy");
    t.scene().time_frame_steps_of("Busy");  // asked twice, timed once
    t.scene().time_frame_steps_of("Absent");
    t.step(2);
    const Json last = dump_and_read_back(t.scene())["frame_cost"]["last_frame"];
    const float busy = last["frame_steps_by_type_us"]["Busy"].get<float>();
    EXPECT_GE(busy, 200.0f);
    EXPECT_GE(last["frame_steps_us"].get<float>(), busy) << "a timed type's time is part of the frame steps";
    // A type that no object carries keeps its entry with a time of zero, so the two names asked
    // for make two entries, even though "Busy" was asked for twice.
    EXPECT_EQ(last["frame_steps_by_type_us"]["Absent"].get<float>(), 0.0f);
    EXPECT_EQ(last["frame_steps_by_type_us"].size(), 2u);
    float phases = 0.0f;
    for (const char* phase : {"widgets_us", "start_steps_us", "frame_steps_us", "physics_us", "end_of_frame_us"})
        phases += last[phase].get<float>();
    // The phases are parts of the whole frame, so their sum may stay below the total; the factor
    // leaves room for rounding.
    EXPECT_LE(phases, last["total_us"].get<float>() * 1.001f);
    EXPECT_FLOAT_EQ(last["steps_us"].get<float>(), last["start_steps_us"].get<float>() + last["frame_steps_us"].get<float>());
}

TEST(Dump, FloatsReadBackAsTheSameBits) {
    test::TestEngine t;
    // Picks values that a careless conversion to text would change: inexact fractions, the
    // smallest normal and the largest float, the neighbour of 1, and negative zero.
    const float values[] = {0.1f,
                            1.0f / 3.0f,
                            -123456.789f,
                            1e-7f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::nextafter(1.0f, 2.0f),
                            -0.0f};
    // All of these objects share one name, so they are told apart by index, which follows the
    // order of creation.
    for (float v : values) t.scene().create("Value").add<Marker>().value = v;
    auto& turned = t.scene().create("Turned");
    turned.set_euler(vec3(12.3f, 45.6f, 78.9f));
    turned.set_position(vec3(0.7f, -35.1f, 21.3f));

    engine::FrameCost cost;
    std::string text = engine::to_compact_text(engine::dump_state(t.scene(), cost));
    auto parsed = engine::parse_json(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    const Json& objects = (*parsed)["objects"];
    for (std::size_t i = 0; i < std::size(values); ++i) {
        float read = objects[i]["components"]["Marker"]["value"].get<float>();
        // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(values[i])) << values[i];
    }
    // Created after the values, so its index equals their count.
    const Json& back = objects[std::size(values)];
    // The dump is held against what the object itself reports, not against the numbers passed to
    // set_euler, as a rotation may not give back exactly the angles it was set from.
    vec3 euler = turned.euler();
    vec3 position = turned.position();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back["rotation"][k].get<float>()), std::bit_cast<std::uint32_t>(euler[k]));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back["position"][k].get<float>()), std::bit_cast<std::uint32_t>(position[k]));
    }
    // Short forms, not the digits of the nearest double.
    EXPECT_NE(text.find("\"value\":0.1}"), std::string::npos);
}

}  // namespace
