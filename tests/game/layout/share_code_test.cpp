// Scenario share codes: short enough to pass on, read back to the same field, and refused with a
// reason when damaged; importing one adds it to the saved scenarios and a bad one changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/storage.hpp"
#include "game/layout/scenario_file.hpp"
#include "game/layout/scenario_import.hpp"
#include "game/layout/share_code.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

namespace {

using game::GameConfig;
using game::PlanetConfig;

// The values run in uneven steps, x from -33.3 to 23.5 and z from 44.9 down to 2.5, so they are
// not round numbers that would hide a loss of precision. The name contains characters of more than
// one byte, which puts the cut at a whole character to the test.
GameConfig nine_planets() {
    GameConfig scenario;
    scenario.name = "Órbita Nueve del Norte — larga";
    for (int i = 0; i < 9; ++i)
        scenario.planets.push_back({"Planet - " + std::to_string(i), -33.3f + 7.1f * static_cast<float>(i),
                                    44.9f - 5.3f * static_cast<float>(i), 0.1f + 0.05f * static_cast<float>(i % 9)});
    return scenario;
}

TEST(ShareCode, NinePlanetsFitAShortCodeThatReadsBackToTheSameField) {
    const GameConfig scenario = nine_planets();
    const std::string code = game::share_code::encode(scenario);
    EXPECT_LE(code.size(), 120u) << code;
    EXPECT_TRUE(code.starts_with("GD1-")) << code;
    // Spaces and line breaks around a code are accepted, as they easily come along when text is
    // copied.
    engine::Result<GameConfig> read = game::share_code::decode(" \n" + code + "\r\n");
    ASSERT_TRUE(read.ok()) << read.error();
    // The name is cut at a whole character to what a code holds.
    EXPECT_LE(read->name.size(), game::share_code::max_name_bytes);
    EXPECT_TRUE(scenario.name.starts_with(read->name));
    ASSERT_EQ(read->planets.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        // A code holds rounded values, so positions may be off by up to 1/32 and scales by up to
        // 1/1000.
        EXPECT_NEAR(read->planets[i].x, scenario.planets[i].x, 1.0f / 32.0f);
        EXPECT_NEAR(read->planets[i].z, scenario.planets[i].z, 1.0f / 32.0f);
        EXPECT_NEAR(read->planets[i].scale, scenario.planets[i].scale, 1.0f / 1000.0f);
    }
    // A code of a read code is the same code.
    EXPECT_EQ(game::share_code::encode(*read), code);
}

TEST(ShareCode, DamagedOrForeignCodesAreRefusedWithAReason) {
    const std::string code = game::share_code::encode(nine_planets());
    std::string flipped = code;
    // Picks a letter that differs from the present one, so the code really changes. Index 10 lies
    // behind the four-character prefix, in the part that carries the scenario.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    // Each reason is a fragment of the expected message, so the wording around it may change. The
    // stray character replaces index 20 and is reported as position 21, counted from one.
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "  ", "no code"},
        {"not a code", "hello world", "not a scenario code"},
        {"newer version", "GD2-" + code.substr(4), "another version"},
        {"one character changed", flipped, "damaged"},
        {"cut short", code.substr(0, code.size() - 5), "damaged"},
        {"only the prefix", "GD1-", "damaged"},
        {"a stray character", code.substr(0, 20) + "*" + code.substr(21), "position 21"},
        {"too long", "GD1-" + std::string(5000, 'A'), "longer"},
    };
    for (const auto& c : cases) {
        engine::Result<GameConfig> read = game::share_code::decode(c.text);
        ASSERT_FALSE(read.ok()) << c.what;
        EXPECT_NE(read.error().find(c.reason), std::string::npos) << c.what << ": " << read.error();
    }
}

// The seeded file is compared as text before and after the refused import, so even a rewrite with
// a different layout would be noticed.
TEST(ShareCode, ImportAddsTheScenarioAndABadCodeChangesNothing) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    engine::Log log;
    game::ScenarioFile file(storage, log);
    game::GamesConfig saved;
    saved.gamesConfig.push_back({"Mine", 0.0f, {{"Planet - 0", 1.0f, 2.0f, 0.3f}}});
    ASSERT_TRUE(file.write(saved).ok());
    const std::string before = test::file_text(folder.file("CustomGames.json"));

    // The prefix is right, so the refusal has to come from what follows it.
    engine::Result<std::size_t> refused = game::import_scenario(storage, log, "GD1-AAAA");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(test::file_text(folder.file("CustomGames.json")), before);

    engine::Result<std::size_t> added = game::import_scenario(storage, log, game::share_code::encode(nine_planets()));
    ASSERT_TRUE(added.ok()) << added.error();
    // The returned 1 matches the zero-based index at which the imported scenario is found below,
    // after "Mine".
    EXPECT_EQ(*added, 1u);
    const game::GamesConfig now = file.read();
    ASSERT_EQ(now.gamesConfig.size(), 2u);
    EXPECT_EQ(now.gamesConfig[0].name, "Mine");
    EXPECT_EQ(now.gamesConfig[1].planets.size(), 9u);
}

}  // namespace
