/*
 * Checks how scenario lists turn into JSON text and back, and which planets may be placed. Writing
 * is held to an exact compact text, and reading must return the same numbers. Input that is no
 * scenario list at all is refused with a reason, whereas a readable list with bad entries still
 * loads: unusable values become NaN or infinity. Those values are then caught by is_placeable, so
 * loading and placing a planet are separate decisions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/layout/scenario_records.hpp"

namespace {

using game::GameConfig;
using game::GamesConfig;
using game::PlanetConfig;

// Sets the members by name, so the tests do not depend on their order in PlanetConfig.
PlanetConfig planet(std::string name, float x, float z, float scale) {
    PlanetConfig p;
    p.name = std::move(name);
    p.x = x;
    p.z = z;
    p.scale = scale;
    return p;
}

// Whole numbers keep a ".0" and fractions use short decimals: 21.0f gives 21.0 and 0.1f gives 0.1.
// An empty name and an empty planet list are still written out, so the keys stay the same for each
// entry.
TEST(ScenarioRecords, WritesKeysInFieldOrderWithoutWhitespace) {
    GamesConfig games;
    games.gamesConfig.push_back(GameConfig{"Ring", 0.0f, {planet("Planet - 0123", -12.5f, 21.0f, 0.15f),
                                                          planet("Planet - 1", 0.1f, -5.0f, 0.3f)}});
    games.gamesConfig.push_back(GameConfig{"", 0.0f, {}});
    EXPECT_EQ(game::to_json_text(games),
              R"({"gamesConfig":[{"name":"Ring","difficulty":0.0,"planets":[)"
              R"({"name":"Planet - 0123","x":-12.5,"z":21.0,"scale":0.15},)"
              R"({"name":"Planet - 1","x":0.1,"z":-5.0,"scale":0.3}]},)"
              R"({"name":"","difficulty":0.0,"planets":[]}]})");
    EXPECT_EQ(game::to_json_text(GamesConfig{}), R"({"gamesConfig":[]})");
}

TEST(ScenarioRecords, EveryFloatReadsBackAsTheSame32BitValue) {
    // 7.038531e-26 is a float that a detour through 64-bit parsing would round to its neighbour.
    const float values[] = {0.0f, -0.0f, 0.1f, -35.0f, 1e-7f, 0.30000001f, 3.4028235e38f, 1.17549435e-38f,
                            7.038531e-26f, 19.999998f};
    GamesConfig games;
    // The accented letters and the quotation marks check that the name survives escaping and
    // UTF-8.
    games.gamesConfig.push_back(GameConfig{"Ñandú \"quoted\"", 0.0f, {}});
    // Each value is sent through x, negated through z, and through scale, so the three members are
    // covered for both signs.
    for (float v : values) games.gamesConfig.front().planets.push_back(planet("p", v, -v, v));
    GamesConfig back = GamesConfig::CreateFromJSON(game::to_json_text(games));
    ASSERT_EQ(back.gamesConfig.size(), 1u);
    EXPECT_EQ(back.gamesConfig[0].name, "Ñandú \"quoted\"");
    ASSERT_EQ(back.gamesConfig[0].planets.size(), std::size(values));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(back.gamesConfig[0].planets[i].x, values[i]) << i;
        EXPECT_EQ(back.gamesConfig[0].planets[i].z, -values[i]) << i;
        EXPECT_EQ(back.gamesConfig[0].planets[i].scale, values[i]) << i;
    }
    EXPECT_EQ(back.gamesConfig[0].difficulty, 0.0f);
}

// The texts range from no JSON at all to valid JSON of the wrong shape, such as an array at the
// top or a "gamesConfig" that is a number. parse_games_config gives the reason, while
// CreateFromJSON turns the same failure into an empty list.
TEST(ScenarioRecords, TextThatIsNotAListOfScenariosIsRefusedWithAReason) {
    const char* cases[] = {"", "not json", R"({"gamesConfig":[)", "[]", "{}", R"({"gamesConfig":5})",
                           R"({"gamesConfig":{"name":"x"}})", R"({"games":[]})", "null"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        auto parsed = game::parse_games_config(text);
        ASSERT_FALSE(parsed);
        EXPECT_FALSE(parsed.error().empty());
        EXPECT_TRUE(GamesConfig::CreateFromJSON(text).gamesConfig.empty());
    }
}

TEST(ScenarioRecords, DamagedEntriesKeepDefaultsAndTheRestLoads) {
    // Numbers written as integers, a member of the wrong type, a stray non-object entry, a value
    // beyond the 32-bit range and members of unknown names.
    const char* text = R"({"gamesConfig":[7,{"name":"A","difficulty":3,"extra":true,"planets":[)"
                       R"({"name":"good","x":-10,"z":20,"scale":0.25},"junk",)"
                       R"({"name":"bad x","x":"far","z":1e39,"scale":0.2},)"
                       R"({"name":"big","x":1,"z":2,"scale":-1e300}]},{"planets":null}]})";
    engine::MemberProblems problems;
    auto parsed = game::parse_games_config(text, &problems);
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_EQ(parsed->gamesConfig.size(), 2u);
    // Only the wrong type of "x" is reported. The stray entries 7 and "junk", the unknown "extra"
    // and the null planet list pass without a line.
    ASSERT_EQ(problems.lines.size(), 1u);
    // Indices in the message count positions in the text, stray entries included. A is
    // gamesConfig[1] there because of the 7, and "bad x" is planets[2] because of "junk", yet they
    // load as entries 0 and 1.
    EXPECT_EQ(problems.lines[0], "\"gamesConfig[1].planets[2].x\" is \"far\", expected a number");
    const GameConfig& a = parsed->gamesConfig[0];
    EXPECT_EQ(a.name, "A");
    EXPECT_EQ(a.difficulty, 3.0f);
    ASSERT_EQ(a.planets.size(), 3u);
    EXPECT_EQ(a.planets[0].x, -10.0f);
    EXPECT_EQ(a.planets[0].scale, 0.25f);
    EXPECT_TRUE(std::isnan(a.planets[1].x)) << "a planet with a member of the wrong type is refused";
    EXPECT_FALSE(game::is_placeable(a.planets[1]));
    // 1e39 is above the largest 32-bit float, about 3.4e38, so it becomes infinity instead of an
    // error. The same goes for -1e300 as a scale.
    EXPECT_TRUE(std::isinf(a.planets[1].z));
    EXPECT_TRUE(std::isinf(a.planets[2].scale));
    // The second entry has no name and a null planet list, so both members keep their empty
    // defaults and the entry is not dropped.
    EXPECT_EQ(parsed->gamesConfig[1].name, "");
    EXPECT_TRUE(parsed->gamesConfig[1].planets.empty());
}

// A centre may lie as far out as 1e30, but a scale must be above zero, and being finite is not
// enough: 1e20 is a finite float and is still refused.
TEST(ScenarioRecords, OnlyFiniteCentresAndPositiveFiniteSizesArePlaceable) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        PlanetConfig planet;
        bool placeable;
    } cases[] = {
        {planet("ok", -35.0f, 45.0f, 0.1f), true},
        {planet("tiny", 0.0f, 0.0f, 1e-30f), true},
        {planet("far", 1e30f, -1e30f, 0.2f), true},
        {planet("nan x", nan, 0.0f, 0.2f), false},
        {planet("inf z", 0.0f, -inf, 0.2f), false},
        {planet("nan scale", 0.0f, 0.0f, nan), false},
        {planet("inf scale", 0.0f, 0.0f, inf), false},
        {planet("zero", 0.0f, 0.0f, 0.0f), false},
        {planet("negative", 0.0f, 0.0f, -0.2f), false},
        {planet("pull overflows", 0.0f, 0.0f, 1e20f), false},
    };
    for (const Case& c : cases) EXPECT_EQ(game::is_placeable(c.planet), c.placeable) << c.planet.name;
}

}  // namespace
