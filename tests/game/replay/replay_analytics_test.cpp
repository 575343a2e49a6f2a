// A replay played back is not a player's battle: none of it reaches the analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game.hpp"
#include "game/replay/battle_tape.hpp"

namespace {

const std::string panel = "End_Game_Menu/Ventana/";

std::string names(const std::vector<game::AnalyticsEvent>& events, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < events.size(); ++i) out += events[i].name + " ";
    return out;
}

TEST(ReplayAnalytics, WatchingARoundAgainReportsNothing) {
    test::Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Missions");
    game.click("Canvas/Missions_Menu/Ventana/Grid/Mission 1");
    ASSERT_EQ(game.scene().active_name(), "Level - Generic");
    game.step(150);
    // A straight hit from just in front of the ship.
    game.script("1 field-down -27 21\n2 field-move 9 21\n3 field-up 9 21\n");
    game.run_until([&] { return game.shown("End_Game_Menu"); }, 600);
    ASSERT_TRUE(game.shown("End_Game_Menu"));
    const std::size_t played = game.analytics->events().size();
    ASSERT_NE(names(game.analytics->events(), 0).find("level_end"), std::string::npos)
        << "the round played was reported: " << names(game.analytics->events(), 0);

    game.step();  // the button shows once the round is recorded
    game.click(panel + "Watch_Again");
    game.run_until([&] { return game::replay::watching(game.scene()) && game.shown("End_Game_Menu"); }, 900);
    ASSERT_TRUE(game::replay::watching(game.scene())) << "no replay is playing";
    ASSERT_TRUE(game.shown("End_Game_Menu")) << "the replay did not reach the end of its round";
    EXPECT_EQ(game.text_at(panel + "Tittle"), "VICTORY");
    EXPECT_EQ(game.analytics->events().size(), played)
        << "reported while the replay played: " << names(game.analytics->events(), played);
}

}  // namespace
