#include <gtest/gtest.h>

#include <vector>

#include "game/combat/go_spaceship_ai.hpp"
#include "support/game.hpp"

namespace {

// A training round at level 2 on a fixed field and seed, the person never firing: the planned
// shots home in from batch to batch until one hits the person's ship.
TEST(ComputerShipLearning, PlannedShotsLearnUntilTheyHitThePlayer) {
    struct Case {
        const char* field;
        std::vector<engine::vec3> planets;  // x, z, scale
    };
    const Case cases[] = {
        {"a planet off the line", {engine::vec3(0.0f, 33.0f, 0.2f)}},
        {"two planets", {engine::vec3(-5.0f, 27.0f, 0.2f), engine::vec3(10.0f, 12.0f, 0.2f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        test::Game game{test::battle_setup(11)};
        game.save_layouts({c.planets});
        game.open_battle(test::BattleMode{-1, 2, 0});
        game.sweep_power_ups = true;
        auto* ai = game.computer_ship()->find<game::GO_Spaceship_AI>();
        ASSERT_NE(ai, nullptr);

        std::vector<float> best_after_batch;
        int shots_seen = 0;
        const int frames = game.run_until(
            [&] {
                int shots = (*game.gm().Fired_Shots)[1];
                if (shots != shots_seen && shots % 4 == 0) best_after_batch.push_back(ai->Best_Shot[2]);
                shots_seen = shots;
                return (*game.gm().Lives_Remaing)[0] < 3;
            },
            60 * 60 * 4);
        EXPECT_EQ((*game.gm().Lives_Remaing)[0], 2) << "no hit within " << frames << " frames";
        EXPECT_LE(shots_seen, 48) << "a hit should come within a dozen batches";
        ASSERT_GE(best_after_batch.size(), 2u);
        EXPECT_LT(best_after_batch.back(), best_after_batch.front() / 2.0f) << "the best pass gets much closer";
    }
}

}  // namespace
