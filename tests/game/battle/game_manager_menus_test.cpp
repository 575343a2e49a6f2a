// The ship showcase of the main menu and its colour picker, and the missions menu's locks and
// records, driven by clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

const std::string picker = "Canvas/Main/Color_Picker";

std::vector<game::SpaceshipClass>& classes(Game& game) {
    return game.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>().Spaceship_Classes;
}

std::pair<int, int> ship(Game& game, int player) {
    const game::ShipSettings& s = player == 1 ? game.app().Settings.Ship_1_Settings : game.app().Settings.Ship_2_Settings;
    return {s.Spaceship_Class, s.Spaceship_Color};
}

TEST(Showcase, ClassStepsWrapForBothPlayersWithTheFirstTwoColours) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    auto& list = classes(game);
    list.push_back(list.front());
    list.back().Name = "Fourth";
    ASSERT_EQ(list.size(), 4u);
    list[2].Spaceships.resize(1);

    game.click("Canvas/Main/Description/Previous_Class");
    EXPECT_EQ(ship(game, 1), std::make_pair(3, 0));
    EXPECT_EQ(ship(game, 2), std::make_pair(3, 1));
    EXPECT_EQ(game.text_at("Description/Model/Description"), "Fourth");  // the buttons redraw too
    game.click("Canvas/Main/Description/Next_Class");
    EXPECT_EQ(ship(game, 1), std::make_pair(0, 0));
    game.gm().Set_Next_Spaceship_Class(2);
    EXPECT_EQ(ship(game, 1), std::make_pair(2, 0));
    EXPECT_EQ(ship(game, 2), std::make_pair(2, 0));  // one colour only: both fly it
    // The redraw replaces the model: one on show, of the chosen class and colour.
    game.gm().Update_Spaceship_Showcase();
    game.step();
    ASSERT_EQ(game.scene().count_with_tag("Model_Ship"), 1u);
    EXPECT_EQ(game.variant_of(*game.scene().find_by_tag("Model_Ship")), std::make_pair(2, 0));
}

TEST(Showcase, ColourOfPlayerTwoFollowsPlayerOne) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    classes(game)[0].Spaceships.resize(3);
    game.gm().Set_Spaceship_Color(2);
    EXPECT_EQ(ship(game, 1), std::make_pair(0, 2));
    EXPECT_EQ(ship(game, 2), std::make_pair(0, 0));
}

TEST(Showcase, DescriptionBreaksLinesWhereTheCatalogueSaysSo) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    classes(game)[0].Description = "Fast\\nfragile";
    game.gm().Update_Spaceship_Showcase();
    EXPECT_EQ(game.text_at("Description/Characteristics/Description"), "Fast\nfragile");
}

TEST(Picker, OpensWithTheClassColoursLaidOutAndTheSameButtonClosesIt) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    auto& colours = classes(game)[0].Spaceships;
    colours.resize(3);
    colours[2].Color = "not a colour";

    game.click("Canvas/Main/Color");
    engine::SceneObject* panel = game.scene().find_path(picker);
    ASSERT_TRUE(panel->active_self());
    auto& layout = panel->get<engine::RectLayout>();
    EXPECT_EQ(layout.size, engine::vec2(127.0f, 147.0f));
    EXPECT_FLOAT_EQ(layout.anchored_position().x, 105.0f);
    EXPECT_FLOAT_EQ(layout.anchored_position().y, 316.5f);
    ASSERT_EQ(panel->children().size(), 3u);
    const float ys[] = {-31.0f, -76.0f, -121.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::SceneObject* b = panel->children()[i];
        EXPECT_EQ(b->name(), colours[i].Color);
        auto& l = b->get<engine::RectLayout>();
        EXPECT_EQ(l.size, engine::vec2(120.0f, 50.0f));
        EXPECT_EQ(l.anchor_min, engine::vec2(0.5f, 1.0f));
        EXPECT_FLOAT_EQ(l.anchored_position().y, ys[i]);
        EXPECT_EQ(b->get<engine::Button>().bound().size(), 3u);  // sound, colour, redraw
    }
    EXPECT_EQ(panel->children()[1]->find_child("Background")->get<engine::Image>().color,
              engine::parse_html_color(colours[1].Color).value());
    EXPECT_EQ(panel->children()[2]->find_child("Background")->get<engine::Image>().color.a, 0.0f);

    // A pick stores both colours and redraws the model at once.
    game.click(picker + "/not a colour");
    EXPECT_EQ(ship(game, 1), std::make_pair(0, 2));
    EXPECT_EQ(ship(game, 2), std::make_pair(0, 0));
    EXPECT_EQ(game.variant_of(*game.scene().find_by_tag("Model_Ship", engine::Search::active)), std::make_pair(0, 2));
    EXPECT_EQ(game.clicks().back(), "Colour");

    const std::vector<engine::SceneObject*> before = panel->children();
    game.click("Canvas/Main/Color");
    EXPECT_FALSE(panel->active_self());
    EXPECT_EQ(panel->children(), before);  // closed, not rebuilt
}

TEST(Picker, ColoursFromTheEleventhOnOnlySoundAndRedraw) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    auto& colours = classes(game)[0].Spaceships;
    while (colours.size() < 12) colours.push_back(colours[colours.size() % 6]);
    game.gm().Set_Spaceship_Color(3);
    engine::SceneObject* panel = game.scene().find_path(picker);
    game.gm().Update_Picker(*panel);
    ASSERT_EQ(panel->children().size(), 12u);
    EXPECT_EQ(panel->children()[9]->get<engine::Button>().bound().size(), 3u);
    EXPECT_EQ(panel->children()[10]->get<engine::Button>().bound().size(), 2u);
    EXPECT_EQ(panel->children()[11]->get<engine::Button>().bound().size(), 2u);
    panel->children()[10]->get<engine::Button>().click();
    EXPECT_EQ(ship(game, 1).second, 3);  // no colour handler: the choice stays
}

TEST(Picker, ChangingClassClosesThePickerOfTheOldClass) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Color");
    ASSERT_TRUE(game.shown(picker));
    game.click("Canvas/Main/Description/Next_Class");
    EXPECT_FALSE(game.shown(picker));
    EXPECT_EQ(game.text_at("Description/Model/Description"), classes(game)[1].Name);
}

const std::string grid = "Canvas/Missions_Menu/Ventana/Grid/";

std::string mission(int n) { return grid + "Mission " + std::to_string(n); }

bool locked(Game& game, int n) {
    engine::SceneObject* button = game.scene().find_path(mission(n));
    return !button->get<engine::Button>().interactable && button->find_child("Locker") != nullptr;
}

TEST(MissionsMenu, FirstRunLabelsAllAndLocksAllButTheFirst) {
    Game game{test::menu_setup()};
    game.open_main_menu();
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
    Game game{test::menu_setup("es")};
    game.data.write("Player_Achivements.json", R"({"Level_Reached":22,"Maximum_Level_Possible":21})");
    game.open_main_menu();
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
        Game game{test::menu_setup()};
        game.data.write("Player_Achivements.json", text);
        game.open_main_menu();
        EXPECT_EQ(game.app().Achivements.Level_Reached, 1);
        game.click("Canvas/Main/Buttons/Missions");
        EXPECT_FALSE(locked(game, 1));
        EXPECT_TRUE(locked(game, 2));
        game.click(mission(1));
        EXPECT_EQ(game.scene().active_name(), "Level - Generic");
    }
}

const std::string panel = "End_Game_Menu/Ventana/";

/// A row of stars as it reads: "*" a filled star, "o" an empty one, "" while the row is hidden.
std::string stars(Game& game, const std::string& row) {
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
        Game game{test::menu_setup()};
        game.data.write("Player_Records.json", c.file);
        game.open_main_menu();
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
void play_mission_1(Game& game, const std::vector<std::string>& drags) {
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

    Game game{test::menu_setup()};
    game.open_main_menu();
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
