#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/runtime/options.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::parse_options;
using Args = std::vector<std::string>;

TEST(Options, EveryOptionIsRead) {
    auto o = parse_options(Args{"--headless", "--frames", "120", "--script", "play.script", "--dump=out.jsonl",
                                "--dump-every", "10", "--data-dir", "/tmp/gd", "--seed", "18446744073709551615",
                                "--lang", "es", "--screen", "800x600", "--scene", "Level - Generic", "--level=-1",
                                "--ai-level", "5", "--scenario", "-1", "--dark", "--fullscreen", "--no-analytics",
                                "--verbose", "--solve", "scenario", "0", "--import-scenario", "GD1-AbC"});
    ASSERT_TRUE(o.ok()) << o.error();
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->solve_kind, "scenario");
    EXPECT_EQ(o->solve_number, 0);
    EXPECT_EQ(o->import_code, "GD1-AbC");
    EXPECT_EQ(o->frames, 120u);
    EXPECT_EQ(o->script_file, "play.script");
    EXPECT_EQ(o->dump_file, "out.jsonl");
    EXPECT_EQ(o->dump_every, 10u);
    EXPECT_EQ(o->data_dir, "/tmp/gd");
    EXPECT_EQ(o->seed, 18446744073709551615u);
    ASSERT_TRUE(o->screen.has_value());
    EXPECT_EQ(o->screen->width, 800);
    EXPECT_EQ(o->screen->height, 600);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->verbose);
    EXPECT_FALSE(o->help);
    const engine::LaunchSettings& launch = o->launch;
    EXPECT_EQ(launch.scene, "Level - Generic");
    EXPECT_EQ(launch.level, -1);
    EXPECT_EQ(launch.ai_level, 5);
    EXPECT_EQ(launch.scenario, -1);
    EXPECT_EQ(launch.dark, true);
    EXPECT_EQ(launch.language, "es");
    EXPECT_TRUE(launch.no_analytics);
    EXPECT_TRUE(launch.has_mode());

    auto plain = parse_options(Args{});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain->launch.has_mode());
    EXPECT_FALSE(plain->frames.has_value());
}

TEST(Options, BadOptionsAndValuesAreNamed) {
    struct Case {
        Args args;
        const char* message_part;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--bogus=3"}, "unknown option \"--bogus\""},
        {{"first.replay", "second.replay"}, "unexpected argument \"second.replay\""},
        {{"--verify-replay", "a.replay", "b.replay"}, "--verify-replay plays its own file"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames: expected a whole number of 1 or more"},
        {{"--frames", "12abc"}, "--frames: expected"},
        {{"--frames", "-3"}, "--frames: expected"},
        {{"--seed", "1.5"}, "--seed: expected"},
        {{"--ai-level", "6"}, "--ai-level: expected a whole number from 0 to 5"},
        {{"--scenario", "-2"}, "--scenario: expected"},
        {{"--level", "99999999999"}, "--level: expected"},
        {{"--lang", "fr"}, "--lang: expected en or es"},
        {{"--screen", "1280"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen", "0x720"}, "--screen: expected"},
        {{"--screen", "1280x"}, "--screen: expected"},
        {{"--script="}, "--script: expected a file name"},
        {{"--dark=1"}, "--dark takes no value"},
        {{"--dump-every", "5"}, "--dump-every needs --dump"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--solve", "mission"}, "--solve needs two values: --solve mission|scenario N"},
        {{"--solve", "mission", "0"}, "--solve: expected \"mission N\" (N from 1)"},
        {{"--solve", "planet", "3"}, "--solve: expected"},
        {{"--solve", "scenario", "-1"}, "--solve: expected"},
        {{"--import-scenario="}, "--import-scenario: expected a share code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto o = parse_options(c.args);
        ASSERT_FALSE(o.ok());
        EXPECT_NE(o.error().find(c.message_part), std::string::npos) << o.error();
    }
}

TEST(Options, AppliedToTheServices) {
    test::TempFolder temp;
    auto o = parse_options(Args{"--headless", "--data-dir", temp.file("nested/data"), "--seed", "42", "--screen",
                                "640x480", "--lang", "es", "--level", "3", "--verbose"});
    ASSERT_TRUE(o.ok()) << o.error();
    engine::Services services;
    ASSERT_TRUE(engine::apply_options(*o, services).ok());
    EXPECT_EQ(services.storage.data_folder(), temp.file("nested/data"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("nested/data")));
    EXPECT_EQ(services.screen.width, 640);
    EXPECT_EQ(services.screen.height, 480);
    engine::Random same_seed(42);
    EXPECT_EQ(services.random.next_u32(), same_seed.next_u32());
    EXPECT_EQ(services.launch.level, 3);
    EXPECT_EQ(services.launch.language, "es");
    EXPECT_EQ(services.device->system_language(), "es");
}

TEST(Options, HeadlessDataFolderFallsBackToTheXdgDataFolder) {
    test::TempFolder temp;
    ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    auto o = parse_options(Args{"--headless"});
    ASSERT_TRUE(o.ok());
    engine::Services services;
    ASSERT_TRUE(engine::apply_options(*o, services).ok());
    EXPECT_EQ(services.storage.data_folder(), temp.path() + "/gravity-duel");

    // A folder the backend already chose (the platform's preference folder) is kept.
    engine::Services backend;
    backend.storage.set_data_folder(temp.file("pref"));
    ASSERT_TRUE(engine::apply_options(*o, backend).ok());
    EXPECT_EQ(backend.storage.data_folder(), temp.file("pref"));

    // A data folder that cannot be made is refused before anything runs.
    std::string blocker = temp.write("a_file", "x");
    auto blocked = parse_options(Args{"--headless", "--data-dir", blocker + "/data"});
    ASSERT_TRUE(blocked.ok());
    engine::Services refused;
    engine::Status status = engine::apply_options(*blocked, refused);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("--data-dir"), std::string::npos) << status.error();
}

}  // namespace
