// The missions of the built-in "Games": each is solved with one shot per aim through the real
// game, and the difficulty that gives must rise steadily with a roomy way to win in every mission;
// the solver's safest shots and a plain search are also fired with the pointer in the real battle
// scene and flown by the real frame loop until they end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "content/templates/battle_templates.hpp"
#include "game/battle/battle_text.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/layout/scenario_records.hpp"
#include "game/solver/shot_solver.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

struct Aim {
    float heading;
    float strength;
};

/// The grid of the search, nearest to `start` first (a degree weighs like a quarter of
/// strength).
std::vector<Aim> search_order(const Aim& start) {
    std::vector<Aim> grid;
    const float max = content::battle_tuning::max_fire_strength;
    for (float h = -90.0f; h <= 90.0f; h += 1.5f)
        for (float s = 1.0f; s <= max + 1e-3f; s += 0.25f) grid.push_back({h, s});
    auto cost = [&](const Aim& a) {
        return std::hypot(a.heading - start.heading, 4.0f * (a.strength - start.strength));
    };
    std::stable_sort(grid.begin(), grid.end(), [&](const Aim& a, const Aim& b) { return cost(a) < cost(b); });
    return grid;
}

/// Fires one shot and flies it until it ends; true if it destroyed the computer's ship.
bool try_shot(Game& game, Aim aim) {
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
    Game game;
    auto text = game.services().resources.find("Games");
    ASSERT_TRUE(text.has_value());
    game::GamesConfig missions = game::GamesConfig::CreateFromJSON(std::string(*text));
    ASSERT_EQ(missions.gamesConfig.size(), 21u);
    for (const game::GameConfig& m : missions.gamesConfig) EXPECT_FALSE(m.planets.empty()) << m.name;
    // The first mission has a clear line of fire, the last ones several planets.
    EXPECT_EQ(missions.gamesConfig.front().planets.size(), 1u);
    EXPECT_GE(missions.gamesConfig.back().planets.size(), 4u);
}

TEST(Missions, DifficultyRisesSteadilyAndEachSafestShotWinsWhenAPlayerFiresIt) {
    // One solve of all the missions serves both halves: it is the slow part.
    Game solver_game;
    const std::string text(*solver_game.services().resources.find("Games"));
    std::vector<game::solver::SolveReport> reports;
    for (const game::GameConfig& mission : game::GamesConfig::CreateFromJSON(text).gamesConfig)
        reports.push_back(game::solver::solve(solver_game.services().scenes, solver_game.services().resources, mission));
    ASSERT_EQ(reports.size(), 21u);

    const game::solver::AimGrid grid;
    const std::size_t straight_full_power = grid.index((grid.headings - 1) / 2, grid.strengths - 1);
    ASSERT_EQ(grid.at(straight_full_power).heading, 0.0f);
    ASSERT_EQ(grid.at(straight_full_power).strength, content::battle_tuning::max_fire_strength);
    EXPECT_GE(reports.front().winning_share(), 0.03f);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const int mission = static_cast<int>(i) + 1;
        SCOPED_TRACE("mission " + std::to_string(mission));
        const game::solver::SolveReport& report = reports[i];
        RecordProperty("mission_" + std::to_string(mission) + "_winning_share", std::to_string(report.winning_share()));
        if (i > 0) {
            EXPECT_LE(report.winning_count(), reports[i - 1].winning_count());
        }
        // No needle: the safest shot has neighbours that win too.
        EXPECT_GE(report.widest_region.size(), 3u);
        if (mission > 2) {
            EXPECT_FALSE(report.wins[straight_full_power]);
        }

        // The solver aims without a pointer; a player's drag along its safest aim wins the same way.
        ASSERT_TRUE(report.best.has_value());
        const game::solver::Aim best = report.grid.at(*report.best);
        Game game;
        game.open_battle({.level = mission});
        game.step();
        ASSERT_NE(game.ship(1), nullptr);
        game.ship(1)->get<game::GO_Spaceship_Playable>().No_Trace = 1 << 30;
        EXPECT_TRUE(try_shot(game, {best.heading, best.strength}));
        EXPECT_EQ(game.text_at("End_Game_Menu/Ventana/Tittle"), game::upper_case(game::localized("Victory")));
        EXPECT_EQ((*game.gm().Lives_Remaing)[1], 2);
    }
}

TEST(Missions, TheSearchFindsAWinWithoutAHint) {
    // A plain search with the pointer from a neutral start, for an open, a blocked and a
    // crowded field: winning does not rest on the solver alone.
    for (const int mission : {1, 7, 14}) {
        SCOPED_TRACE("mission " + std::to_string(mission));
        Game game;
        game.open_battle({.level = mission});
        game.step();
        game.ship(1)->get<game::GO_Spaceship_Playable>().No_Trace = 1 << 30;
        bool won = false;
        int trials = 0;
        for (const Aim& aim : search_order({0.0f, 5.0f})) {
            if (trials++ == 1500 || (won = try_shot(game, aim))) break;
        }
        EXPECT_TRUE(won);
        RecordProperty("mission_" + std::to_string(mission) + "_unhinted_tries", trials);
    }
}

TEST(Missions, LaterMissionsBlockTheStraightLine) {
    // From mission 3 on, a full-strength shot straight at the computer never gets there.
    for (int mission = 3; mission <= 21; ++mission) {
        Game game;
        game.open_battle({.level = mission});
        game.step();
        EXPECT_FALSE(try_shot(game, {0.0f, content::battle_tuning::max_fire_strength})) << "mission " << mission;
    }
}

}  // namespace
