// Every mode reached from the main menu by clicking its widgets, as a person would, with the
// application manager's fields each leaves behind and the click reports on the way.
#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Ends with a slash so that a button's name can be appended directly.
const std::string main_buttons = "Canvas/Main/Buttons/";

// One way through the menu: the widgets to click in order, then the scene, the manager's fields
// and the reported names expected at the end. The reported names are listed separately because
// they differ from the widgets' own: a panel's "Play" is reported as "Play training" or "Play two
// players".
struct Route {
    const char* name;
    std::vector<std::string> clicks;
    const char* scene;
    std::int32_t level;
    std::int32_t ai_level;
    std::int32_t custom;
    bool fog;
    std::vector<std::string> reported;
};

class MenuRoutes : public testing::TestWithParam<Route> {};

// Starts a new game for each route, so the fields and the click reports come from this route's
// clicks alone. The reports are compared as a whole list, so an extra, missing or misplaced one
// fails.
TEST_P(MenuRoutes, ClicksReachTheModeWithItsFieldsAndReportEachButton) {
    const Route& r = GetParam();
    Game game{test::menu_setup()};
    game.open_main_menu();
    for (const std::string& path : r.clicks) game.click(path);
    game.step();
    EXPECT_EQ(game.scene().active_name(), r.scene);
    engine::Json app = game.app_fields();
    EXPECT_EQ(app["Actual_Level"], r.level);
    EXPECT_EQ(app["AI_Level"], r.ai_level);
    EXPECT_EQ(app["Custom_Scenario"], r.custom);
    EXPECT_EQ(app["Fog_Of_War"], r.fog);
    EXPECT_EQ(game.clicks(), r.reported);
}

// The level tells the modes apart: 1 for the first mission, -1 for training, -2 for two players
// and -3 for the creator. The tutorial leaves the same fields as the first mission, so there the
// scene's name makes the difference. Route names become part of the test names, where GoogleTest
// accepts no spaces, hence "TwoPlayers".
INSTANTIATE_TEST_SUITE_P(
    FromTheMainMenu, MenuRoutes,
    testing::Values(
        Route{"Mission", {main_buttons + "Missions", "Canvas/Missions_Menu/Ventana/Grid/Mission 1"}, "Level - Generic", 1, 0, 0,
              false, {"Missions", "Mission 1"}},
        Route{"Training", {main_buttons + "Training", "Canvas/Training_Menu/Ventana/Play"}, "Level - Generic", -1, 0, -1, false,
              {"Training", "Play training"}},
        Route{"TwoPlayers", {main_buttons + "Two_Players", "Canvas/Two_Players_Menu/Ventana/Play"}, "Level - Generic", -2, 0, -1,
              false, {"Two_players", "Play two players"}},
        Route{"Tutorial", {main_buttons + "Tutorial"}, "Tutorial", 1, 0, 0, false, {"Tutorial"}},
        Route{"NewScenario", {main_buttons + "Creator", "Canvas/Creator_Menu/Ventana/New_Scenario"}, "Level - Creator", -3, 0, -1,
              false, {"Creator", "New scenario"}}),
    [](const testing::TestParamInfo<Route>& route) { return std::string(route.param.name); });

TEST(MainMenu, ShowsTitleEveryModeAndTheChosenShip) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    EXPECT_EQ(game.text_at("Canvas/Main/Title"), "Gravity Duel");
    for (const char* button : {"Missions", "Training", "Two_Players", "Tutorial", "Creator"})
        EXPECT_TRUE(game.shown(main_buttons + button)) << button;
    EXPECT_EQ(game.text_at(main_buttons + "Training/Background/Label"), "Training");
    EXPECT_EQ(game.text_at("Canvas/Main/Privacy_Policy/Background/Label"), "Privacy policy");
    // The expected texts are read from the game's own ship list, so renaming a ship does not break
    // the test. Entry 0 is the ship on show when the menu opens.
    const auto& first = game.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>().Spaceship_Classes[0];
    EXPECT_EQ(game.text_at("Description/Model/Description"), first.Name);
    // The stored description holds a backslash followed by an n, two characters and not a line
    // break. This check makes sure they are there, for otherwise the next one, that none reach the
    // screen, would prove nothing.
    ASSERT_NE(first.Description.find("\\n"), std::string::npos);
    EXPECT_EQ(game.text_at("Description/Characteristics/Description").find("\\n"), std::string::npos);
    // Asserted before the model is looked up by its tag, because the lines below dereference it.
    ASSERT_EQ(game.scene().count_with_tag("Model_Ship"), 1u);
    engine::SceneObject* model = game.scene().find_by_tag("Model_Ship");
    EXPECT_EQ(model->parent()->name(), "Ship Model");
    // A model, never a ship.
    EXPECT_EQ(model->find<game::GO_Spaceship_Playable>(), nullptr);
}

// The label reads "A oscuras" after one click to the right, yet Fog_Of_War must still be set once
// the battle opens. A choice decided by comparing the label with the English word would pass in
// English and fail here.
TEST(MainMenu, SpanishDeviceGetsSpanishMenusAndADarkBattleStillReadsAsDark) {
    Game game{test::menu_setup("es")};
    game.open_main_menu();
    EXPECT_EQ(game.text_at(main_buttons + "Training/Background/Label"), "Entrenamiento");
    game.click(main_buttons + "Training");
    game.click("Canvas/Training_Menu/Ventana/Illumination_Selector/R_Button");
    EXPECT_EQ(game.text_at("Canvas/Training_Menu/Ventana/Illumination_Selector/Text"), "A oscuras");
    game.click("Canvas/Training_Menu/Ventana/Play");
    EXPECT_EQ(game.scene().active_name(), "Level - Generic");
    EXPECT_TRUE(game.app().Fog_Of_War);
}

TEST(MainMenu, PrivacyPolicyOpensTheBrowserAndQuitEndsTheApplication) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Privacy_Policy");
    // The test device keeps the addresses it is asked to open, so the one requested can be
    // compared with the manager's field.
    ASSERT_EQ(game.device().opened_urls.size(), 1u);
    EXPECT_EQ(game.device().opened_urls[0], game.app().Privacy_Policy_URL);
    // Checked between the two clicks, so that the quit request can be laid to the Quit button and
    // not to the policy link.
    EXPECT_FALSE(game.device().quit_requested());
    game.click("Canvas/Main/Quit");
    EXPECT_TRUE(game.device().quit_requested());
    EXPECT_EQ(game.clicks(), (std::vector<std::string>{"Privacy policy", "Quit"}));
}

TEST(MainMenu, PanelsOpenOverTheMainScreenAndBackReturnsToIt) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    struct Panel {
        const char* button;
        const char* panel;
    };
    // The panels are opened one after another in the same game, so each turn also depends on the
    // previous Back having restored the main screen.
    for (const Panel& p : {Panel{"Missions", "Missions_Menu"}, Panel{"Training", "Training_Menu"},
                           Panel{"Two_Players", "Two_Players_Menu"}, Panel{"Creator", "Creator_Menu"}}) {
        game.click(main_buttons + p.button);
        EXPECT_TRUE(game.shown(std::string("Canvas/") + p.panel)) << p.panel;
        EXPECT_FALSE(game.shown("Canvas/Main")) << p.panel;
        game.click(std::string("Canvas/") + p.panel + "/Ventana/Back");
        EXPECT_FALSE(game.shown(std::string("Canvas/") + p.panel)) << p.panel;
        EXPECT_TRUE(game.shown("Canvas/Main")) << p.panel;
        // One ship on show again, whatever the panel did with the models.
        EXPECT_EQ(game.scene().find_all_by_tag("Model_Ship", engine::Search::active).size(), 1u) << p.panel;
    }
}

TEST(MainMenu, TwoPlayerPanelShowsBothShipsWithoutADifficulty) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click(main_buttons + "Two_Players");
    // The selector must be absent from this panel, not just hidden: the path finds no object.
    EXPECT_EQ(game.scene().find_path("Canvas/Two_Players_Menu/Ventana/Difficulty_Selector"), nullptr);
    // The search is limited to active objects, so a model that is switched off does not count
    // towards the two. The checks below rely on the order of the result, with player 1's model
    // first.
    auto models = game.scene().find_all_by_tag("Model_Ship", engine::Search::active);
    ASSERT_EQ(models.size(), 2u);
    // The model hangs two levels below the object named for its player, under a holder of its own.
    EXPECT_EQ(models[0]->parent()->parent()->name(), "Ship_1");
    EXPECT_EQ(models[1]->parent()->parent()->name(), "Ship_2");
    // Player 2 flies the colour after player 1's.
    EXPECT_EQ(game.variant_of(*models[0]), std::make_pair(0, 0));
    // The second number is the colour: player 1 has 0 and player 2 the next, 1, on the same ship,
    // 0, so the two can be told apart.
    EXPECT_EQ(game.variant_of(*models[1]), std::make_pair(0, 1));
    EXPECT_EQ(game.text_at("Canvas/Two_Players_Menu/Versus/Player_2"), "Player 2");
}

TEST(CreatorScene, BothShipsStandInertAndTheNameFieldProposesTheNextScenario) {
    Game game{test::menu_setup()};
    // Two saved scenarios make the next one number 3, which is the name the field must propose
    // below. The saved names, "A" and "B", play no part in that number.
    game.save_scenarios({"A", "B"});
    game.open_main_menu();
    game.click(main_buttons + "Creator");
    game.click("Canvas/Creator_Menu/Ventana/New_Scenario");
    ASSERT_EQ(game.scene().active_name(), "Level - Creator");
    int ships = 0;
    for (engine::SceneObject* o : game.scene().objects())
        if (auto* ship = o->find<game::GO_Spaceship_Playable>()) {
            ++ships;
            EXPECT_FALSE(ship->enabled());
        }
    EXPECT_EQ(ships, 2);
    EXPECT_EQ(game.scene().find_by_name("InputField")->get<engine::TextField>().text, "Scenario 3");
    // A new scenario starts with an empty field, even though others are already saved.
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 0u);
}

}  // namespace
