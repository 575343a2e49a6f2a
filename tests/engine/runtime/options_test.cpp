/*
 * Hands argument lists to parse_options and checks either the options it returns or the wording of
 * its refusal, then passes accepted options to apply_options and checks what reaches a Services
 * object. The result of parsing is tested with ok() before its options are read through the arrow.
 * A game adds options of its own through an OptionRegistry, which colour_game builds for both
 * parse_options and usage_text; without one only the engine's options are known. Tests that apply
 * options work in a TempFolder, since applying them creates the data folder on disk.
 */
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
    // The dump file is joined to its option by an equals sign while the other values stand as
    // arguments of their own, so both spellings are read. The seed is 2^64 - 1, the largest
    // unsigned 64-bit number, which a parser going through a signed type or a double would lose.
    auto o = parse_options(Args{"--headless", "--frames", "120", "--script", "play.script", "--dump=out.jsonl",
                                "--dump-every", "10", "--data-dir", "/tmp/gd", "--seed", "18446744073709551615",
                                "--lang", "es", "--screen", "800x600", "--scene", "Level - Generic",
                                "--fullscreen", "--no-analytics", "--verbose"});
    ASSERT_TRUE(o.ok()) << o.error();
    EXPECT_TRUE(o->headless);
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
    EXPECT_EQ(launch.language, "es");
    EXPECT_TRUE(launch.no_analytics);

    // An empty command line is accepted, and settings that were not given stay empty rather than
    // zero, so that a caller can tell "not given" from a given value.
    auto plain = parse_options(Args{});
    ASSERT_TRUE(plain.ok());
    EXPECT_FALSE(plain->launch.scene.has_value());
    EXPECT_FALSE(plain->frames.has_value());
}

TEST(Options, BadOptionsAndValuesAreNamed) {
    struct Case {
        Args args;
        const char* message_part;
    };
    // Numbers must be whole to their last character: a parser that stopped at the first letter
    // would take 12abc as 12. In 0x720 the x separates the sizes, giving a width of 0, which is
    // refused. The last two rows have valid options that fail only because of another one, missing
    // or present.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--bogus=3"}, "unknown option \"--bogus\""},
        {{"first.replay"}, "unexpected argument \"first.replay\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames: expected a whole number of 1 or more"},
        {{"--frames", "12abc"}, "--frames: expected"},
        {{"--frames", "-3"}, "--frames: expected"},
        {{"--seed", "1.5"}, "--seed: expected"},
        {{"--lang", "fr"}, "--lang: expected en or es"},
        {{"--screen", "1280"}, "--screen: expected WIDTHxHEIGHT"},
        {{"--screen", "0x720"}, "--screen: expected"},
        {{"--screen", "1280x"}, "--screen: expected"},
        {{"--script="}, "--script: expected a file name"},
        {{"--fullscreen=1"}, "--fullscreen takes no value"},
        {{"--dump-every", "5"}, "--dump-every needs --dump"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto o = parse_options(c.args);
        ASSERT_FALSE(o.ok());
        EXPECT_NE(o.error().find(c.message_part), std::string::npos) << o.error();
    }
}

// A game of its own: one option that takes a colour, also given alone, never "blue".
engine::OptionRegistry colour_game() {
    engine::OptionRegistry registry;
    // The handler's failure holds only the end of the message: parsing puts the option and
    // "expected" in front, so "--colour=" is refused with "--colour: expected a colour, got an
    // empty value".
    registry.add({"--colour", "NAME", "the colour of the ships", [](engine::Options& o, std::string_view v) {
                      // Wrapped in a Status so that both returns have one type, without which the
                      // lambda's return type could not be deduced.
                      if (v.empty()) return engine::Status(engine::failure("a colour, got an empty value"));
                      o.launch.game_options.set("--colour", std::string(v));
                      return engine::success();
                  }});
    registry.take_lone_argument("--colour", "COLOUR");
    // A check sees the values by option name, and find gives null for an option that was not
    // given, so the pointer is tested before it is read. Unlike the handler, the check writes the
    // option's name into its message itself.
    registry.add_check([](const engine::OptionValues& values) {
        const std::string* colour = values.find("--colour");
        return colour != nullptr && *colour == "blue" ? engine::Status(engine::failure("--colour: blue ships vanish"))
                                                      : engine::success();
    });
    return registry;
}

TEST(Options, OnlyTheOptionsTheGameRegisteredAreRead) {
    // The engine alone knows no game's options, nor what a word given alone would be.
    for (const Args& args : {Args{"--colour", "red"}, Args{"--level", "3"}, Args{"--dark"}}) {
        auto o = parse_options(args);
        ASSERT_FALSE(o.ok());
        EXPECT_NE(o.error().find("unknown option \"" + args[0] + "\""), std::string::npos) << o.error();
    }
    EXPECT_EQ(engine::usage_text().find("REPLAY_FILE"), std::string::npos);

    const engine::OptionRegistry game = colour_game();
    struct Case {
        Args args;
        const char* colour;  // null: refused with this message
        const char* message_part;
    };
    // A word given alone counts as the colour, so "--colour red green" gives it twice and the
    // second word is refused, just as in "green red". Registering --colour does not open the door
    // to other options: --level stays unknown.
    const Case cases[] = {
        {{"--colour", "red"}, "red", ""},
        {{"--colour=red", "--seed", "3"}, "red", ""},
        {{"green"}, "green", ""},
        {{"--colour", "red", "green"}, nullptr, "unexpected argument \"green\""},
        {{"green", "red"}, nullptr, "unexpected argument \"red\""},
        {{"--colour"}, nullptr, "--colour needs a value: --colour NAME"},
        {{"--colour="}, nullptr, "--colour: expected a colour"},
        {{"--colour", "blue"}, nullptr, "--colour: blue ships vanish"},
        {{"--level", "3"}, nullptr, "unknown option \"--level\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        auto o = parse_options(c.args, game);
        if (c.colour == nullptr) {
            ASSERT_FALSE(o.ok());
            EXPECT_NE(o.error().find(c.message_part), std::string::npos) << o.error();
            continue;
        }
        ASSERT_TRUE(o.ok()) << o.error();
        ASSERT_NE(o->launch.game_options.find("--colour"), nullptr);
        EXPECT_EQ(*o->launch.game_options.find("--colour"), c.colour);
    }

    // The help lists the game's options after the ones that choose what runs.
    const std::string help = engine::usage_text(game);
    EXPECT_TRUE(help.starts_with("Usage: gravity-duel [options] [COLOUR]\n")) << help;
    // An absent text is found at npos, the largest size_t, so the two comparisons fail if the
    // scene or colour line is missing. They would still pass without the screenshot line, hence
    // the separate check for it.
    const std::size_t scene = help.find("  --scene NAME"), colour = help.find("  --colour NAME"),
                      screenshot = help.find("  --screenshot FILE");
    EXPECT_LT(scene, colour);
    EXPECT_LT(colour, screenshot);
    EXPECT_NE(screenshot, std::string::npos);
}

TEST(Options, AppliedToTheServices) {
    test::TempFolder temp;
    // Neither "nested" nor "data" exists in the fresh folder, so applying has to create both
    // levels.
    auto o = parse_options(Args{"--headless", "--data-dir", temp.file("nested/data"), "--seed", "42", "--screen",
                                "640x480", "--lang", "es", "--verbose"});
    ASSERT_TRUE(o.ok()) << o.error();
    engine::Services services;
    ASSERT_TRUE(engine::apply_options(*o, services).ok());
    EXPECT_EQ(services.storage.data_folder(), temp.file("nested/data"));
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("nested/data")));
    EXPECT_EQ(services.screen.width, 640);
    EXPECT_EQ(services.screen.height, 480);
    // A second generator with the same seed must give the same first number, which also requires
    // that apply_options draws nothing from the services' generator after seeding it.
    engine::Random same_seed(42);
    EXPECT_EQ(services.random.next_u32(), same_seed.next_u32());
    EXPECT_EQ(services.launch.language, "es");
    EXPECT_EQ(services.device->system_language(), "es");

    // The game's options reach the game through the services, by name.
    auto coloured = parse_options(Args{"--headless", "--data-dir", temp.file("coloured"), "--colour", "red"},
                                  colour_game());
    ASSERT_TRUE(coloured.ok()) << coloured.error();
    engine::Services game_services;
    ASSERT_TRUE(engine::apply_options(*coloured, game_services).ok());
    ASSERT_NE(game_services.launch.game_options.find("--colour"), nullptr);
    EXPECT_EQ(*game_services.launch.game_options.find("--colour"), "red");
}

TEST(Options, HeadlessDataFolderFallsBackToTheXdgDataFolder) {
    test::TempFolder temp;
    ::setenv("XDG_DATA_HOME", temp.path().c_str(), 1);
    auto o = parse_options(Args{"--headless"});
    ASSERT_TRUE(o.ok());
    engine::Services services;
    ASSERT_TRUE(engine::apply_options(*o, services).ok());
    // With no --data-dir and no folder set beforehand, the game's name is appended to
    // XDG_DATA_HOME.
    EXPECT_EQ(services.storage.data_folder(), temp.path() + "/gravity-duel");

    // A folder the backend already chose (the platform's preference folder) is kept.
    engine::Services backend;
    backend.storage.set_data_folder(temp.file("pref"));
    ASSERT_TRUE(engine::apply_options(*o, backend).ok());
    EXPECT_EQ(backend.storage.data_folder(), temp.file("pref"));

    // A data folder that cannot be made is refused before anything runs.
    std::string blocker = temp.write("a_file", "x");
    // The parent of this path is a regular file, so the folder cannot be created whatever the
    // user's permissions are. Parsing still accepts it; the refusal comes from apply_options.
    auto blocked = parse_options(Args{"--headless", "--data-dir", blocker + "/data"});
    ASSERT_TRUE(blocked.ok());
    engine::Services refused;
    engine::Status status = engine::apply_options(*blocked, refused);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().find("--data-dir"), std::string::npos) << status.error();
}

}  // namespace
