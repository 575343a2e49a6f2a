// The replay file as outside input: what is written reads back the same, and each bound of the
// reader refuses with a message that names what was wrong.
#include <gtest/gtest.h>

#include <string>

#include "engine/json/json.hpp"
#include "game/replay/replay_record.hpp"

namespace {

// A replay with its optional parts filled in and within the reader's bounds: frames rise, the last
// digest falls on end_frame, and two shots share frame 12, which is allowed because only a step
// backwards is refused.
game::replay::Replay sample() {
    game::replay::Replay r;
    r.game_version = "0.1.0";
    r.date = "2026-12-24T15:40:00Z";
    // Uses all 64 bits with the top one set, so a seed passed through a double or a signed number
    // would not come back equal.
    r.seed = 0xfedcba9876543210ull;
    r.mode = -2;
    r.scenario = 3;
    r.dark = true;
    r.ship_2.Spaceship_Color = 4;
    r.carried_shots = std::array<std::int32_t, 2>{5, 6};
    r.carried_lives = std::array<std::int32_t, 2>{2, 1};
    r.planets = {{"Planet12", 1.5f, 20.25f, 3.0f}};
    r.scenario_layout = game::GameConfig{"Ring", 0.0f, {{"Planet", 1.5f, 20.25f, 3.0f}}};
    game::replay::RecordedInput press;
    press.frame = 3;
    press.pressed = press.held = true;
    press.field = {-27.0f, 21.1f};
    // Starts as a copy of the press, so held stays true while pressed is cleared: the button is
    // still down six frames later. Touches, keys and non-ASCII text are added so that the optional
    // tail of an input is written too.
    game::replay::RecordedInput touch = press;
    touch.frame = 9;
    touch.pressed = false;
    touch.touches = {{7, {1.0f, 2.0f}, {0.1f, -0.2f}}};
    touch.keys = {"escape"};
    touch.text = "ñ";
    r.inputs = {press, touch};
    r.digests = {{0, 1}, {60, 0xffffffffffffffffull}, {100, 42}};
    r.shots = {12, 12, 80};
    r.end_frame = 100;
    r.result = "Player 2";
    return r;
}

// Takes a valid file and replaces one top-level key, so a refusal can be put down to that key
// alone. The sample's other values still apply: its end_frame of 100 is what makes an input at
// frame 200 too late.
std::string with(const std::string& key, const engine::Json& value) {
    engine::Json doc = *engine::parse_json(game::replay::to_text(sample()));
    doc[key] = value;
    return engine::to_compact_text(doc);
}

}  // namespace

TEST(ReplayFile, WrittenReplayReadsBackTheSame) {
    const game::replay::Replay r = sample();
    engine::Result<game::replay::Replay> back = game::replay::read_replay(game::replay::to_text(r));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->mode, r.mode);
    EXPECT_EQ(back->carried_lives, r.carried_lives);
    EXPECT_EQ(back->planets.size(), 1u);
    EXPECT_EQ(back->scenario_layout->name, "Ring");
    // Stops the test before the indexing below if an input was lost.
    ASSERT_EQ(back->inputs.size(), 2u);
    EXPECT_EQ(back->inputs[1].frame, 9u);
    EXPECT_TRUE(back->inputs[1].same_input(r.inputs[1]));
    EXPECT_TRUE(back->inputs[0].same_input(r.inputs[0]));
    EXPECT_EQ(back->digests, r.digests);
    EXPECT_EQ(back->shots, r.shots);
    EXPECT_EQ(back->result, "Player 2");
}

// Each case expects a fragment of the message as well as a refusal, so a file turned away for the
// wrong reason fails the test.
TEST(ReplayFile, BoundsRefuseWithAReason) {
    struct Case {
        std::string text;
        const char* said;
    };
    // One byte past the limit, and all spaces. Blank text is no JSON either, so expecting "larger
    // than" also proves that the size is checked before parsing.
    const std::string huge(game::replay::limits::file_bytes + 1, ' ');
    // An input is a list of frame step, buttons, two field coordinates, then optionally touches,
    // keys and text. A step of 0 is refused, as are buttons of 9 and a text of 65 letters. Two
    // digest cases both go back from frame 60 to 30, but the first has short hashes and must be
    // refused for those, while the second has full 16-digit ones and so reaches the check on
    // order.
    const Case cases[] = {
        {"", "not a Gravity Duel replay"},
        {"[1, 2]", "no replay header"},
        {huge, "larger than"},
        {with("rules_version", 99), "rules version 99"},
        {with("seed", -1), "\"seed\""},
        {with("end_frame", 1u << 30), "\"end_frame\""},
        {with("mode", engine::Json{{"Actual_Level", 0}, {"AI_Level", 0}, {"Custom_Scenario", -1}, {"Fog_Of_War", false}}),
         "the menu"},
        {with("planets", engine::Json::array({engine::Json{{"name", "P"}, {"x", 1e9f}, {"z", 0}, {"scale", 1}}})),
         "a planet's x"},
        {with("inputs", engine::Json::array({engine::Json::array({0, 0, 1, 1})})), "frame step"},
        {with("inputs", engine::Json::array({engine::Json::array({200, 0, 1, 1})})), "past \"end_frame\""},
        {with("inputs", engine::Json::array({engine::Json::array({1, 9, 1, 1})})), "buttons"},
        {with("inputs", engine::Json::array({engine::Json::array({1, 0, 1, 1, engine::Json::array(), engine::Json::array(),
                                                                  std::string(65, 'a')})})),
         "text"},
        {with("digests", engine::Json::array({engine::Json::array({60, "1"}), engine::Json::array({30, "2"})})),
         "hexadecimal"},
        {with("digests", engine::Json::array({engine::Json::array({60, "0000000000000001"}),
                                              engine::Json::array({30, "0000000000000002"})})),
         "digest's frame"},
        {with("shots", engine::Json::array({50, 10})), "shot's frame"},
    };
    for (const Case& c : cases) {
        engine::Result<game::replay::Replay> read = game::replay::read_replay(c.text);
        // An accepted file has no error to read, so the test ends here rather than going on to the
        // message.
        ASSERT_FALSE(read) << c.said;
        EXPECT_NE(read.error().find(c.said), std::string::npos) << read.error();
    }
}
