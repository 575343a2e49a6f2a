// The shot solver: one shot per aim through the real game on worker threads, the same answer
// however the aims are shared out, and the widest winning region's middle as the safest aim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/solver/shot_solver.hpp"
#include "support/game.hpp"

namespace {

using game::solver::AimGrid;
using game::solver::SolveReport;

// A small window of the grid around the straight line, on an open field with one planet far off.
AimGrid small_grid() {
    AimGrid grid;
    grid.first_heading = -4.0f;
    grid.headings = 9;
    grid.first_strength = 4.0f;
    grid.strengths = 5;
    return grid;
}

game::GameConfig open_field() { return {"Open", 0.0f, {{"Planet - 0", 0.0f, 44.0f, 0.1f}}}; }

TEST(ShotSolver, TheAnswerDoesNotDependOnHowManyWorkersShareTheAims) {
    test::Game game;
    game.open_battle({.level = 1});
    const game::AppManager* own_manager = game::AppManager::instance;
    const std::size_t own_objects = game.scene().objects().size();
    const SolveReport alone = game::solver::solve(game.services().scenes, game.services().resources, open_field(),
                                                  small_grid(), 1);
    const SolveReport shared = game::solver::solve(game.services().scenes, game.services().resources, open_field(),
                                                   small_grid(), 4);
    EXPECT_EQ(alone.wins, shared.wins);
    // Straight at the computer over an open field wins; far to one side it does not.
    const AimGrid grid = small_grid();
    EXPECT_TRUE(alone.wins[grid.index(4, 4)]);
    EXPECT_FALSE(alone.wins[grid.index(0, 0)]);
    ASSERT_TRUE(alone.best.has_value());
    EXPECT_TRUE(alone.wins[*alone.best]);
    // The flight of the safest shot starts at the ship and ends at the computer's.
    ASSERT_FALSE(alone.best_path.empty());
    EXPECT_LT(alone.best_path.front().x, -20.0f);
    EXPECT_GT(alone.best_path.back().x, 30.0f);
    // The calling game is left alone: its manager is still this thread's, its scene as it was.
    EXPECT_EQ(game::AppManager::instance, own_manager);
    EXPECT_EQ(game.scene().objects().size(), own_objects);
}

TEST(ShotSolver, TheSafestAimIsTheMiddleOfTheWidestRegion) {
    AimGrid grid;
    grid.headings = 5;
    grid.strengths = 4;
    auto wins_at = [&](std::vector<std::pair<int, int>> cells) {
        std::vector<bool> wins(grid.size(), false);
        for (auto [h, s] : cells) wins[grid.index(h, s)] = true;
        return wins;
    };
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> cells;
        std::size_t widest;
        std::pair<int, int> best;
    } cases[] = {
        {"one lone aim", {{2, 1}}, 1, {2, 1}},
        {"a row of three beside a pair", {{0, 0}, {0, 1}, {4, 1}, {4, 2}, {4, 3}}, 3, {4, 2}},
        {"diagonals do not join", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 1, {0, 0}},
        {"a block", {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}, 6, {2, 1}},
        {"an L: nearest its mean, the first of equals", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, 5, {1, 0}},
    };
    for (const auto& c : cases) {
        SolveReport report;
        report.grid = grid;
        report.wins = wins_at(c.cells);
        game::solver::find_best_aim(report);
        EXPECT_EQ(report.widest_region.size(), c.widest) << c.what;
        ASSERT_TRUE(report.best.has_value()) << c.what;
        EXPECT_EQ(*report.best, grid.index(c.best.first, c.best.second)) << c.what;
    }
    SolveReport none;
    none.grid = grid;
    none.wins.assign(grid.size(), false);
    game::solver::find_best_aim(none);
    EXPECT_FALSE(none.best.has_value());
    EXPECT_EQ(none.winning_share(), 0.0f);
}

}  // namespace
