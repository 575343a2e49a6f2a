/*
 * Runs whole headless sessions of the engine and checks what a component in the scene saw of them.
 * The fixture registers an "Arena" scene whose probe writes the input of each frame step, and each
 * quit step, into a journal that the tests read after the run. Scripts, dumps and the data folder
 * are files in a temporary folder. Each test passes command line arguments to run(), then compares
 * the exit status, the frame clock, the journal and the written files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/runtime/driver.hpp"
#include "support/temp_folder.hpp"
#include "engine/storage/resources.hpp"

namespace {

using engine::Json;
using engine::Options;
using engine::vec2;
using engine::vec3;

// What one frame step saw of the input.
struct Seen {
    std::uint64_t frame = 0;
    bool pressed = false;
    bool held = false;
    bool released = false;
    vec2 pointer{0.0f};
    std::vector<std::string> keys;
    std::string text;
    int touches = 0;
    vec2 touch_delta{0.0f};
};

// Filled by the probe during a run and read by the test afterwards. A run starting from frame 0
// adds one entry per frame step, so the entry of frame f sits at index f - 1.
struct Journal {
    std::vector<Seen> frames;
    int quits = 0;
};

class InputProbe : public engine::ComponentOf<InputProbe> {
public:
    // Must be set before the first frame step, since both on_frame and on_quit write through it
    // without a check.
    Journal* journal = nullptr;
    std::uint64_t quit_at_frame = 0;  // asks the device to quit in that frame; 0 never
    bool quitted = false;

    // The entry is pushed before the device is asked to quit, so the quitting frame is in the
    // journal too.
    void on_frame() override {
        const engine::Input& in = services().input;
        // Filled in the order of Seen's members. The touch delta starts as zero because touch(0)
        // is read only when there is a finger down.
        Seen s{services().clock.frame(), in.pointer_pressed(), in.pointer_held(), in.pointer_released(),
               in.pointer_position(), in.keys_pressed(), in.text_typed(), in.touch_count(), vec2(0.0f)};
        if (in.touch_count() > 0) s.touch_delta = in.touch(0).delta;
        journal->frames.push_back(s);
        if (services().clock.frame() == quit_at_frame) services().device->quit();
    }
    void on_quit() override {
        ++journal->quits;
        quitted = true;
    }
    // Puts the flag into the state dump, which lets a test tell whether the dump was taken before
    // or after the quit step.
    void dump_fields(Json& out) const override { out["quitted"] = quitted; }
};

// A scene like a battle's: the camera above the field, a widget, and the probe.
class DriverTest : public testing::Test {
protected:
    DriverTest() {
        engine.services().resources = engine::Resources(engine::embedded_resources);
        // The function runs when the scene is built, not here, so quit_at_frame is copied at that
        // moment and a test has to set it before calling run().
        engine.services().scenes.add("Arena", [this](engine::Scene& scene) {
            auto& camera = scene.create("Main Camera");
            camera.set_position(vec3(0, 60, 20));
            camera.set_euler(vec3(90, 0, 0));
            camera.add<engine::Camera>().field_of_view = 50.0f;
            scene.create("Button", &scene.create("Panel"));
            // Created last on purpose of the lookups below: the tests find the probe as the last
            // entry of the dumped objects.
            auto& probe = scene.create("Probe").add<InputProbe>();
            probe.journal = &journal;
            probe.quit_at_frame = quit_at_frame;
        });
    }

    // Adds the arguments common to all the runs. If parsing fails, the test is marked as failed
    // and default options are returned, so callers need no check of their own.
    Options options(std::vector<std::string> args) {
        args.insert(args.end(), {"--headless", "--data-dir", temp.file("data")});
        auto parsed = engine::parse_options(args);
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        return parsed.ok() ? *parsed : Options{};
    }
    int run(std::vector<std::string> args) { return engine::run_headless(engine, options(std::move(args)), "Arena"); }
    std::uint64_t frame() { return engine.services().clock.frame(); }
    // Takes a frame number counted from 1. For a frame that was not recorded, at() throws instead
    // of reading outside the journal.
    const Seen& seen(std::uint64_t f) { return journal.frames.at(f - 1); }

    test::TempFolder temp;
    Journal journal;  // outlives the engine, whose probe writes into it
    std::uint64_t quit_at_frame = 0;
    engine::Engine engine;
};

TEST_F(DriverTest, ScriptedEventsArriveInTheirFrame) {
    std::string script = temp.write("play.script",
                                    "1 down 100 200\n"
                                    "2 move 110 210\n"
                                    "3 up 120 220\n"
                                    "4 field-down 10 30\n"
                                    "4 key escape\n"
                                    "5 text héllo wörld\n"
                                    "6 touch 3 down 10 20\n"
                                    "7 touch 3 move 15 26\n"
                                    "8 touch 3 up 15 26\n"
                                    "9 click Panel/Button\n"
                                    "10 quit\n"
                                    "11 down 1 1\n");
    // The 100 frames are just an upper limit; the quit in frame 10 comes first, so the event of
    // frame 11 is not played.
    ASSERT_EQ(run({"--script", script, "--frames", "100"}), 0);
    ASSERT_EQ(frame(), 10u) << "quit ends the run after its frame";
    // Stops the test here if frames are missing, as the seen() calls below rely on ten entries.
    ASSERT_EQ(journal.frames.size(), 10u);

    EXPECT_TRUE(seen(1).pressed && seen(1).held && !seen(1).released);
    EXPECT_EQ(seen(1).pointer, vec2(100, 200));
    EXPECT_TRUE(!seen(2).pressed && seen(2).held && !seen(2).released);
    EXPECT_EQ(seen(2).pointer, vec2(110, 210));
    EXPECT_TRUE(!seen(3).pressed && !seen(3).held && seen(3).released);
    EXPECT_EQ(seen(3).pointer, vec2(120, 220));

    // Field point (10, 0, 30) seen from 60 above (0, 0, 20) with a 50° vertical view on 1280×720.
    float pixels_per_unit = 360.0f / (60.0f * std::tan(glm::radians(25.0f)));
    EXPECT_TRUE(seen(4).pressed);
    // Half the view, 360 pixels, covers 60 * tan(25°) = 27.98 units, so a unit is about 12.87
    // pixels. The point lies 10 units right of the view's centre and 10 up from it (z 30 against
    // 20), which gives about (768.7, 231.3).
    EXPECT_NEAR(seen(4).pointer.x, 640.0f + 10.0f * pixels_per_unit, 0.01f);
    EXPECT_NEAR(seen(4).pointer.y, 360.0f - 10.0f * pixels_per_unit, 0.01f);
    EXPECT_EQ(seen(4).keys, std::vector<std::string>{"escape"});
    // Keys and typed text belong to a single frame: the escape of frame 4 is gone in frame 5, and
    // the text of frame 5 is gone in frame 6.
    EXPECT_TRUE(seen(5).keys.empty());
    EXPECT_EQ(seen(5).text, "héllo wörld");
    EXPECT_EQ(seen(6).text, "");

    EXPECT_EQ(seen(6).touches, 1);
    EXPECT_TRUE(seen(6).pressed) << "a single finger is the primary pointer";
    // The delta is the way moved since the frame before: (15, 26) - (10, 20) = (5, 6).
    EXPECT_EQ(seen(7).touch_delta, vec2(5, 6));
    // A lifted finger is no longer counted in the very frame of its release, while the pointer
    // still reports that release.
    EXPECT_EQ(seen(8).touches, 0);
    EXPECT_TRUE(seen(8).released);

    engine::SceneObject* button = engine.scene().find_path("Panel/Button");
    ASSERT_NE(button, nullptr);
    vec2 centre = engine.scene().widgets().screen_rect(*button, engine.services().screen).center();
    EXPECT_TRUE(seen(9).pressed && seen(9).released && !seen(9).held) << "a click is down and up in one frame";
    EXPECT_EQ(seen(9).pointer, centre);
}

TEST_F(DriverTest, EndsAfterFramesWithTheQuitStepBeforeTheDump) {
    std::string dump = temp.file("state.json");
    ASSERT_EQ(run({"--frames", "7", "--dump", dump}), 0);
    EXPECT_EQ(frame(), 7u);
    EXPECT_EQ(journal.frames.size(), 7u);
    EXPECT_EQ(journal.quits, 1);

    std::ifstream in(dump);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = engine::parse_json(text.str());
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ((*parsed)["frame"], 7);
    EXPECT_EQ((*parsed)["scene"], "Arena");
    const Json& objects = (*parsed)["objects"];
    ASSERT_FALSE(objects.empty());
    // True here means that the quit step had already run when the state was written.
    EXPECT_EQ(objects.back()["components"]["InputProbe"]["quitted"], true);
}

TEST_F(DriverTest, ScriptQuitOrTheDeviceEndsARunWithoutFrames) {
    // The device's request in frame 6 comes before the script's quit in frame 40, which is there
    // to let the run start without a frame count.
    quit_at_frame = 6;
    ASSERT_EQ(run({"--script", temp.write("q.script", "# no --frames needed\n40 quit\n")}), 0);
    EXPECT_EQ(frame(), 6u) << "the device asked to quit in frame 6";
    EXPECT_EQ(journal.quits, 1);
}

// A click at a path that names nothing would press nowhere and test nothing: the run stops there,
// with the line named, an exit status of bad input and no dump; the quit step still runs.
TEST_F(DriverTest, AClickOnAPathThatNamesNoWidgetStopsTheRun) {
    std::string script = temp.write("click.script", "2 click Panel/Button\n4 click Panel/Buton\n40 quit\n");
    ASSERT_EQ(run({"--script", script, "--dump", temp.file("out.json")}), 2);
    EXPECT_EQ(frame(), 4u);
    EXPECT_EQ(journal.quits, 1);
    std::ifstream dump(temp.file("out.json"));
    EXPECT_TRUE(!dump || dump.peek() == std::ifstream::traits_type::eof()) << "no dump of a run that failed";
    bool named = false;
    for (const auto& line : engine.services().log.lines())
        named = named || (line.level == engine::LogLevel::error && line.frame == 4 &&
                          line.text.find("click.script: script line 2: no widget at path \"Panel/Buton\"") != std::string::npos);
    EXPECT_TRUE(named) << "an error of frame 4 naming the file, the line and the path";
}

TEST_F(DriverTest, RefusesToStartBeforeAnyFrame) {
    struct Case {
        std::vector<std::string> args;
        const char* message_part;
    };
    temp.write("bad.script", "1 down 1 1\n2 fly away\n");
    temp.write("noquit.script", "1 down 1 1\n");
    // The first two cases lack an end to the run. The others pass "--frames 5", so that the
    // refusal comes from the problem each one is about.
    const Case cases[] = {
        {{}, "--frames N"},
        {{"--script", temp.file("noquit.script")}, "--frames N"},
        {{"--frames", "5", "--script", temp.file("bad.script")}, "bad.script:2: unknown event \"fly\""},
        {{"--frames", "5", "--script", temp.file("missing.script")}, "missing.script"},
        {{"--frames", "5", "--script", "/dev/zero"}, "/dev/zero is larger than 16 MiB"},
        {{"--frames", "5", "--scene", "Nowhere"}, "--scene: no scene named \"Nowhere\""},
        {{"--frames", "5", "--dump", temp.file("no/such/folder/out.json")}, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The driver is started directly to read its message, since run() hands back only an exit
        // status; the same arguments then go through run() for that status.
        engine::Driver driver(engine, options(c.args));
        engine::Status started = driver.start("Arena");
        ASSERT_FALSE(started.ok());
        EXPECT_NE(started.error().find(c.message_part), std::string::npos) << started.error();
        EXPECT_EQ(run(c.args), 2);
        // The cases share one engine and one journal, so a frame stepped by an earlier case would
        // show up here as well.
        EXPECT_EQ(frame(), 0u);
        EXPECT_TRUE(journal.frames.empty());
    }
}

TEST_F(DriverTest, DumpEveryKFramesWritesJsonLinesAndTheFinalStateOnce) {
    // The old line is not JSON: if the run appended to the file instead of replacing it, parsing
    // the first line would fail.
    std::string lines_file = temp.write("run.jsonl", "left over from an earlier run\n");
    ASSERT_EQ(run({"--frames", "12", "--dump", lines_file, "--dump-every", "4"}), 0);
    std::ifstream in(lines_file);
    std::vector<std::uint64_t> frames;
    std::vector<bool> quitted;
    for (std::string line; std::getline(in, line);) {
        auto parsed = engine::parse_json(line);
        ASSERT_TRUE(parsed.ok()) << line;
        frames.push_back((*parsed)["frame"].get<std::uint64_t>());
        quitted.push_back((*parsed)["objects"].back()["components"]["InputProbe"]["quitted"].get<bool>());
    }
    // Frame 12 is both a multiple of 4 and the end of the run, yet it has a single line, and that
    // line shows the state after the quit step.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{4, 8, 12}));
    EXPECT_EQ(quitted, (std::vector<bool>{false, false, true}));
}

}  // namespace
