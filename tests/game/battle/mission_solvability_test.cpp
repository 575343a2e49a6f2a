// Every mission of the built-in "Games" can be won with one shot within the ship's strength
// limits: a search over headings and strengths, each shot fired with the pointer in the real
// battle scene and flown by the real frame loop until it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/templates/battle_templates.hpp"
#include "game/battle/battle_text.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/layout/scenario_records.hpp"
#include "support/battle_game.hpp"

namespace {

using test::BattleGame;

/// Where the search begins for each mission: a shot found when the layout was designed. The
/// search moves out from it over the whole grid, so a changed layout still gets searched.
struct Hint {
    int mission;
    float heading;
    float strength;
};
constexpr Hint hints[] = {
    {1, -4.5f, 2.5f},   {2, -5.5f, 3.25f},  {3, -7.0f, 4.25f},   {4, -10.0f, 4.25f}, {5, -2.5f, 4.75f},
    {6, -0.5f, 5.625f}, {7, 14.5f, 5.25f},  {8, -21.0f, 3.375f}, {9, -9.5f, 6.125f}, {10, 5.0f, 8.0f},
    {11, -18.0f, 5.125f}, {12, -4.0f, 6.125f}, {13, -18.5f, 2.875f}, {14, 1.5f, 4.125f}, {15, -7.5f, 1.0f},
    {16, -21.0f, 3.75f}, {17, -24.5f, 4.25f}, {18, -64.0f, 1.625f}, {19, -21.0f, 4.375f}, {20, -23.5f, 4.875f},
    {21, 22.5f, 3.5f},
};

struct Aim {
    float heading;
    float strength;
};

/// The grid of the search, nearest to the hint first (a degree weighs like a quarter of
/// strength).
std::vector<Aim> search_order(const Hint& hint) {
    std::vector<Aim> grid;
    const float max = content::battle_tuning::max_fire_strength;
    for (float h = -90.0f; h <= 90.0f; h += 1.5f)
        for (float s = 1.0f; s <= max + 1e-3f; s += 0.25f) grid.push_back({h, s});
    grid.push_back({hint.heading, hint.strength});
    auto cost = [&](const Aim& a) {
        return std::hypot(a.heading - hint.heading, 4.0f * (a.strength - hint.strength));
    };
    std::stable_sort(grid.begin(), grid.end(), [&](const Aim& a, const Aim& b) { return cost(a) < cost(b); });
    return grid;
}

/// Fires one shot and flies it until it ends; true if it destroyed the computer's ship.
bool try_shot(BattleGame& game, Aim aim) {
    game.wait_until_ready(1);
    game.aim_and_fire(1, aim.heading, aim.strength);
    game.run_until([&] { return game.shots_in_flight() == 0; }, 1200);
    // A shot that circles for ever is no win; take it off the field.
    for (engine::SceneObject* o : game.scene().objects())
        if (o->find<game::GO_Bullet_Plasma>() != nullptr) game.scene().destroy(*o);
    if (game.computer_ship() == nullptr) return true;
    if (game.gm().Paused) {
        // The player's own shot came back: restart the round as the panel would.
        game.gm().Reset_Scene();
        game.step();
    }
    game.step();
    return false;
}

TEST(Missions, TheGamesResourceHoldsTwentyOneMissions) {
    BattleGame game;
    auto text = game.services().resources.find("Games");
    ASSERT_TRUE(text.has_value());
    game::GamesConfig missions = game::GamesConfig::CreateFromJSON(std::string(*text));
    ASSERT_EQ(missions.gamesConfig.size(), 21u);
    for (const game::GameConfig& m : missions.gamesConfig) EXPECT_FALSE(m.planets.empty()) << m.name;
    // The first mission has a clear line of fire, the last ones several planets.
    EXPECT_EQ(missions.gamesConfig.front().planets.size(), 1u);
    EXPECT_GE(missions.gamesConfig.back().planets.size(), 4u);
}

TEST(Missions, EveryMissionCanBeWonWithOneShot) {
    constexpr int trial_limit = 300;
    for (const Hint& hint : hints) {
        SCOPED_TRACE("mission " + std::to_string(hint.mission));
        BattleGame game;
        game.open({.level = hint.mission});
        game.step();
        ASSERT_NE(game.ship(1), nullptr);
        // Traceless shots: the dots change nothing in flight and only slow the search down.
        game.ship(1)->get<game::GO_Spaceship_Playable>().No_Trace = 1 << 30;
        std::optional<Aim> won;
        int trials = 0;
        for (const Aim& aim : search_order(hint)) {
            if (trials++ == trial_limit) break;
            if (try_shot(game, aim)) {
                won = aim;
                break;
            }
        }
        ASSERT_TRUE(won.has_value()) << "no winning shot in " << trial_limit << " tries";
        EXPECT_LE(won->strength, content::battle_tuning::max_fire_strength);
        EXPECT_EQ(game.text_at("End_Game_Menu/Ventana/Tittle"), game::upper_case(game::localized("Victory")));
        RecordProperty("mission_" + std::to_string(hint.mission) + "_tries", trials);
        EXPECT_EQ((*game.gm().Lives_Remaing)[1], 2);
    }
}

TEST(Missions, TheSearchFindsAWinWithoutAHint) {
    // The same search from a neutral start, for an open, a blocked and a crowded field: the
    // proof does not rest on the hints.
    for (const int mission : {1, 7, 14}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        BattleGame game;
        game.open({.level = mission});
        game.step();
        game.ship(1)->get<game::GO_Spaceship_Playable>().No_Trace = 1 << 30;
        bool won = false;
        int trials = 0;
        for (const Aim& aim : search_order({mission, 0.0f, 5.0f})) {
            if (trials++ == 1500 || (won = try_shot(game, aim))) break;
        }
        EXPECT_TRUE(won);
        RecordProperty("mission_" + std::to_string(mission) + "_unhinted_tries", trials);
    }
}

TEST(Missions, LaterMissionsBlockTheStraightLine) {
    // From mission 13 on, a full-strength shot straight at the computer never gets there.
    for (int mission = 13; mission <= 21; ++mission) {
        BattleGame game;
        game.open({.level = mission});
        game.step();
        EXPECT_FALSE(try_shot(game, {0.0f, content::battle_tuning::max_fire_strength})) << "mission " << mission;
    }
}

}  // namespace
