// The tutorial's four panels, from the main menu.
#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "game/ui/tutorial.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Each test gets a fresh fixture, and so a game of its own, with the first panel already open when
// the body starts.
class TutorialSteps : public testing::Test {
protected:
    void SetUp() override {
        game.open_main_menu();
        game.click("Canvas/Main/Buttons/Tutorial");
        // A fatal failure in SetUp makes gtest skip the test's body, so no test looks for the
        // tutorial in another scene.
        ASSERT_EQ(game.scene().active_name(), "Tutorial");
        game.step();
    }
    game::Tutorial& tutorial() { return game.scene().find_by_name("Tutorial")->get<game::Tutorial>(); }
    // Index 0 stands for Step_1, so a lone true at index 3 means that only Step_4 is shown.
    std::vector<bool> panels() {
        std::vector<bool> out;
        for (int i = 1; i <= 4; ++i) out.push_back(game.shown("Tutorial_Canvas/Step_" + std::to_string(i)));
        return out;
    }
    // Press and release fall on successive frames, so both steps are needed before the release has
    // been played.
    void tap() {
        game.script("1 down 640 400\n2 up 640 400\n");
        game.step(2);
    }
    Game game{test::menu_setup()};
};

TEST_F(TutorialSteps, FirstPanelHoldsTheBattleAndEachReleaseMovesOnUpToTheFourth) {
    EXPECT_EQ(game.app().Actual_Level, 1);
    EXPECT_EQ(game.app().AI_Level, 0);
    EXPECT_TRUE(game.gm().Paused);
    EXPECT_EQ(game.services().clock.time_scale(), 0.0f);
    EXPECT_EQ(panels(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(game.text_at("Tutorial_Canvas/Step_1/Title"), "Aim");

    // Holding the pointer does not move on; only its release does.
    game.script("1 down 640 400\n");
    game.step(5);
    EXPECT_EQ(tutorial().actual_step(), 0);
    game.script("1 up 640 400\n");
    game.step();
    EXPECT_EQ(tutorial().actual_step(), 1);
    EXPECT_FALSE(game.gm().Paused);
    EXPECT_EQ(game.services().clock.time_scale(), 1.0f);
    EXPECT_EQ(panels(), (std::vector<bool>{false, true, false, false}));

    // From step 1 these two releases lead to step 3, which is Step_4 because steps count from 0
    // and panels from 1. The two taps after the next check must leave it there.
    tap();
    tap();
    EXPECT_EQ(panels(), (std::vector<bool>{false, false, false, true}));
    tap();
    tap();
    EXPECT_EQ(tutorial().actual_step(), 3);
    EXPECT_EQ(panels(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(TutorialSteps, EachPanelShowsItsTextsFromTheTextTable) {
    const char* titles[] = {"Aim", "Strength", "Fire", "Win"};
    for (int i = 1; i <= 4; ++i) {
        // The first panel is already open, so three taps reach the other three.
        if (i > 1) tap();
        game.step();  // a panel fills in its texts in its first frame on show
        const std::string panel = "Tutorial_Canvas/Step_" + std::to_string(i);
        EXPECT_EQ(game.text_at(panel + "/Title"), titles[i - 1]);
        EXPECT_EQ(game.text_at(panel + "/Counter"), std::to_string(i) + " / 4");
    }
    EXPECT_EQ(game.text_at("Tutorial_Canvas/Step_4/Text"),
              "Hit the enemy ship to win the mission.\nThe fewer shots you need, the better.");
}

}  // namespace
