/*
 * Parses command lines with the game's own options registered and checks the resulting launch
 * mode. Arguments pass through the engine's parser into a bag of game options, which
 * read_launch_mode turns into typed fields. The tests cover accepted forms, rejected values with
 * their messages, and options handed on to the engine's services.
 */
#include "game/app/launch_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/options.hpp"
#include "support/temp_folder.hpp"

namespace {

using Args = std::vector<std::string>;

// Registers the game's options first, since the parser only knows what the registry holds. It
// hides the engine function of the same name behind a shorter call.
engine::Result<engine::Options> parse_options(const Args& args) {
    engine::OptionRegistry registry;
    game::register_launch_options(registry);
    return engine::parse_options(args, registry);
}

// Mixes both spellings, "--level=-1" and "--scenario" "-1". In the second, a value starting with a
// minus must not be taken for another option.
TEST(LaunchOptions, EveryOptionIsRead) {
    auto o = parse_options(Args{"--headless", "--scene", "Level - Generic", "--level=-1", "--ai-level", "5",
                                "--scenario", "-1", "--dark", "--no-analytics", "--solve", "scenario", "0",
                                "--import-scenario", "GD1-AbC"});
    ASSERT_TRUE(o.ok()) << o.error();
    const game::LaunchMode mode = game::read_launch_mode(o->launch.game_options);
    EXPECT_EQ(mode.solve_kind, "scenario");
    EXPECT_EQ(mode.solve_number, 0);
    EXPECT_EQ(mode.import_code, "GD1-AbC");
    EXPECT_EQ(o->launch.scene, "Level - Generic");
    EXPECT_EQ(mode.level, -1);
    EXPECT_EQ(mode.ai_level, 5);
    EXPECT_EQ(mode.scenario, -1);
    EXPECT_TRUE(mode.dark);
    EXPECT_FALSE(mode.replay.has_value());

    // An argument without an option name is the replay to play.
    auto replay = parse_options(Args{"saved.replay"});
    ASSERT_TRUE(replay.ok()) << replay.error();
    EXPECT_EQ(game::read_launch_mode(replay->launch.game_options).replay, "saved.replay");
    // Both values of --solve may also come in one argument after the equals sign, split at the
    // space: "mission 21" gives kind and number.
    auto verify = parse_options(Args{"--verify-replay", "saved.replay", "--solve=mission 21"});
    ASSERT_TRUE(verify.ok()) << verify.error();
    const game::LaunchMode checked = game::read_launch_mode(verify->launch.game_options);
    EXPECT_EQ(checked.verify_replay, "saved.replay");
    EXPECT_EQ(checked.solve_kind, "mission");
    EXPECT_EQ(checked.solve_number, 21);

    auto plain = parse_options(Args{});
    ASSERT_TRUE(plain.ok());
    const game::LaunchMode none = game::read_launch_mode(plain->launch.game_options);
    // With no arguments the optional fields stay empty, which is different from holding 0: level 0
    // or scenario 0 would have a value.
    EXPECT_FALSE(none.level || none.ai_level || none.scenario || none.dark || none.replay);
    EXPECT_TRUE(none.verify_replay.empty() && none.solve_kind.empty() && none.import_code.empty());
}

// Each bad command line must fail with a message that names the offending option or argument.
TEST(LaunchOptions, BadOptionsAndValuesAreNamed) {
    struct Case {
        Args args;
        const char* message_part;
    };
    // Several rows sit just outside a limit: 6 where 5 is the highest, -2 where -1 is accepted,
    // mission 0 where missions count from 1, though scenario 0 is valid. The long level number
    // does not fit in 32 bits.
    const Case cases[] = {
        {{"first.replay", "second.replay"}, "unexpected argument \"second.replay\""},
        {{"--verify-replay", "a.replay", "b.replay"}, "--verify-replay plays its own file"},
        {{"--ai-level", "6"}, "--ai-level: expected a whole number from 0 to 5"},
        {{"--scenario", "-2"}, "--scenario: expected"},
        {{"--level", "99999999999"}, "--level: expected"},
        {{"--dark=1"}, "--dark takes no value"},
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
        // Only a part is compared, so wording around it may change.
        EXPECT_NE(o.error().find(c.message_part), std::string::npos) << o.error();
    }
}

// The game's options must survive apply_options, because the game reads them from the services and
// not from the parser's result.
TEST(LaunchOptions, AppliedToTheServices) {
    test::TempFolder temp;
    auto o = parse_options(Args{"--headless", "--data-dir", temp.file("data"), "--level", "3"});
    ASSERT_TRUE(o.ok()) << o.error();
    engine::Services services;
    ASSERT_TRUE(engine::apply_options(*o, services).ok());
    EXPECT_EQ(game::read_launch_mode(services.launch.game_options).level, 3);
}

}  // namespace
