#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "support/battle_game.hpp"

namespace {

using test::BattleGame;

TEST(BattleFlow, MissionWonByAStraightShot) {
    BattleGame game;
    game.open({.level = 1});
    ASSERT_NE(game.ship(1), nullptr);
    ASSERT_NE(game.computer_ship(), nullptr);
    game.wait_until_ready(1);
    game.aim_and_fire(1, 0.0f, 8.0f);
    EXPECT_EQ(game.tagged("Bullet_Plasma").size(), 1u);
    game.run_until([&] { return game.gm().Paused; }, 300);
    EXPECT_TRUE(game.gm().End_Game_Menu->active_self());
}

}  // namespace
