// The missions menu's locks and the tutorial's four panels, from the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"
#include "game/menus/menu_game.hpp"
#include "game/ui/tutorial.hpp"

namespace {

using test::MenuGame;

const std::string grid = "Canvas/Missions_Menu/Ventana/Grid/";

std::string mission(int n) { return grid + "Mission " + std::to_string(n); }

bool locked(MenuGame& game, int n) {
    engine::SceneObject* button = game.scene().find_path(mission(n));
    return !button->get<engine::Button>().interactable && button->find_child("Locker") != nullptr;
}

TEST(MissionsMenu, FirstRunLabelsAllAndLocksAllButTheFirst) {
    MenuGame game;
    game.start();
    ASSERT_EQ(game.app().Achivements.Level_Reached, 1);
    game.click("Canvas/Main/Buttons/Missions");
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(game.text_at(mission(n) + "/Background/Label"), "Mission " + std::to_string(n));
        EXPECT_EQ(locked(game, n), n > 1) << n;
    }
    // A locked mission does not open; the open one does.
    game.click(mission(5));
    EXPECT_EQ(game.scene().active_name(), "Menu - Main");
    // It says what unlocks it.
    engine::SceneObject* notice = game.scene().find_by_name("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->active_self());
    EXPECT_EQ(notice->get<engine::Text>().text, "Win mission 4 to unlock it");
    // Shown again, the menu does not stack a second lock on a button.
    game.click("Canvas/Missions_Menu/Ventana/Back");
    game.click("Canvas/Main/Buttons/Missions");
    int locks = 0;
    for (engine::SceneObject* child : game.scene().find_path(mission(5))->children()) locks += child->name() == "Locker";
    EXPECT_EQ(locks, 1);
    game.click(mission(1));
    EXPECT_EQ(game.scene().active_name(), "Level - Generic");
    EXPECT_EQ(game.app().Actual_Level, 1);
}

TEST(MissionsMenu, EveryMissionWonLocksNothingAndLabelsAreLocalized) {
    MenuGame game("es");
    game.data.write("Player_Achivements.json", R"({"Level_Reached":22,"Maximum_Level_Possible":21})");
    game.start();
    game.click("Canvas/Main/Buttons/Missions");
    for (int n = 1; n <= 21; ++n) EXPECT_FALSE(locked(game, n)) << n;
    EXPECT_EQ(game.text_at(mission(21) + "/Background/Label"), "Misión 21");
}

// Stored progress that no run of the game writes: mission 1 stays open, and a maximum far past
// the buttons the menu has does not keep it from opening.
TEST(MissionsMenu, StoredProgressOutsideTheMissionsStillOpensMissionOne) {
    const char* stored[] = {
        R"({"Maximum_Level_Possible":21})",
        R"({"Level_Reached":0,"Maximum_Level_Possible":21})",
        R"({"Level_Reached":-5,"Maximum_Level_Possible":21})",
        R"({"Level_Reached":1,"Maximum_Level_Possible":2147483647})",
    };
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        MenuGame game;
        game.data.write("Player_Achivements.json", text);
        game.start();
        EXPECT_EQ(game.app().Achivements.Level_Reached, 1);
        game.click("Canvas/Main/Buttons/Missions");
        EXPECT_FALSE(locked(game, 1));
        EXPECT_TRUE(locked(game, 2));
        game.click(mission(1));
        EXPECT_EQ(game.scene().active_name(), "Level - Generic");
    }
}

class TutorialSteps : public testing::Test {
protected:
    void SetUp() override {
        game.start();
        game.click("Canvas/Main/Buttons/Tutorial");
        ASSERT_EQ(game.scene().active_name(), "Tutorial");
        game.step();
    }
    game::Tutorial& tutorial() { return game.scene().find_by_name("Tutorial")->get<game::Tutorial>(); }
    std::vector<bool> panels() {
        std::vector<bool> out;
        for (int i = 1; i <= 4; ++i) out.push_back(game.shown("Tutorial_Canvas/Step_" + std::to_string(i)));
        return out;
    }
    void tap() {
        game.script("1 down 640 400\n2 up 640 400\n");
        game.step(2);
    }
    MenuGame game;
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

namespace {

const std::string panel = "End_Game_Menu/Ventana/";

/// A row of stars as it reads: "*" a filled star, "o" an empty one, "" while the row is hidden.
std::string stars(MenuGame& game, const std::string& row) {
    if (!game.shown(row)) return "";
    std::string out;
    for (int k = 1; k <= 3; ++k) {
        const std::string slot = row + "/Star_" + std::to_string(k);
        const bool filled = game.shown(slot + "/Filled");
        // Each slot shows exactly one of its two shapes.
        EXPECT_NE(filled, game.shown(slot + "/Empty")) << slot;
        out += filled ? "*" : "o";
    }
    return out;
}

// The best of each mission won, fewest shots, from its own file, and the stars they earned; a
// damaged file is kept aside.
TEST(MissionsMenu, ShowsTheFewestShotsOfEachMissionWon) {
    struct Case {
        const char* file;
        std::vector<std::string> best;   // missions 1 to 3
        std::vector<std::string> stars;  // missions 1 to 3
        bool kept_aside;
    };
    const Case cases[] = {
        {R"({"Best_Shots":[3,0,7]})", {"Best: 3", "", "Best: 7"}, {"**o", "", "*oo"}, false},
        {R"({"Best_Shots":[1,2,4]})", {"Best: 1", "Best: 2", "Best: 4"}, {"***", "**o", "*oo"}, false},
        // Damaged counts read as not won, and the file is kept aside as every damaged save is.
        {R"({"Best_Shots":[2,"x",-4]})", {"Best: 2", "", ""}, {"**o", "", ""}, true},
        {"{not json", {"", "", ""}, {"", "", ""}, true},
    };
    for (const Case& c : cases) {
        MenuGame game;
        game.data.write("Player_Records.json", c.file);
        game.start();
        game.app().Achivements.Level_Reached = 4;
        game.click("Canvas/Main/Buttons/Missions");
        for (int n = 1; n <= 3; ++n) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            EXPECT_EQ(game.text_at(mission(n) + "/Best"), c.best[i]) << c.file;
            EXPECT_EQ(stars(game, mission(n) + "/Stars"), c.stars[i]) << c.file << ", mission " << n;
        }
        EXPECT_EQ(std::filesystem::exists(game.data.file("Player_Records.json")), !c.kept_aside) << c.file;
    }
}

/// Long enough for the ship to fire again and for a missed shot to leave the field.
constexpr int reload_frames = 150;

/// From the missions menu, plays mission 1 with the given drags (script lines), each after the
/// ship has reloaded, until the end-of-match panel shows.
void play_mission_1(MenuGame& game, const std::vector<std::string>& drags) {
    game.click("Canvas/Main/Buttons/Missions");
    game.click(mission(1));
    ASSERT_EQ(game.scene().active_name(), "Level - Generic");
    for (const std::string& drag : drags) {
        game.step(reload_frames);
        game.script(drag);
    }
    game.run_until([&] { return game.shown("End_Game_Menu"); }, 600);
    ASSERT_TRUE(game.shown("End_Game_Menu"));
    ASSERT_EQ(game.text_at(panel + "Tittle"), "VICTORY");
}

// Won in one shot: three stars on the panel and under the mission's button. A later win in
// more shots shows its own count but keeps the stars of the best.
TEST(MissionStars, OneShotEarnsThreeStarsThatALaterWorseWinKeeps) {
    // Press in front of the ship and drag out along the line of the ships: a straight hit.
    const std::string hit = "1 field-down -27 21\n2 field-move 9 21\n3 field-up 9 21\n";
    // A short drag straight down: the shot leaves the field below.
    const std::string miss = "1 field-down -27 21\n2 field-move -27 8\n3 field-up -27 8\n";
    const struct {
        std::vector<std::string> drags;
        const char* shots;
    } rounds[] = {{{hit}, "Shots: 1"}, {{miss, hit}, "Shots: 2"}};

    MenuGame game;
    game.start();
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.shots);
        play_mission_1(game, round.drags);
        EXPECT_EQ(game.text_at(panel + "Shots"), round.shots);
        EXPECT_EQ(stars(game, panel + "Stars"), "***");
        game.click(panel + "Buttons/Button_4");
        game.step();
        ASSERT_EQ(game.scene().active_name(), "Menu - Main");
        game.click("Canvas/Main/Buttons/Missions");
        EXPECT_EQ(stars(game, mission(1) + "/Stars"), "***");
        EXPECT_EQ(stars(game, mission(2) + "/Stars"), "") << "not won yet";
        game.click("Canvas/Missions_Menu/Ventana/Back");
    }
}

}  // namespace
