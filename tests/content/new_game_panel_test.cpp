// The new-game panel: option selectors, the start button in the menu and in the battle scene,
// and the panel set again from the last choices after a round.
#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "game/ui/selector.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Path prefix of the panel in the main menu, ending in a slash. The battle scene has its own panel
// under New_Game_Menu/Ventana/, so this prefix does not serve there.
const std::string training = "Canvas/Training_Menu/Ventana/";

// The path must name an object of the current scene that carries a Selector, as the lookup result
// is used at once.
game::Selector& selector_at(Game& game, const std::string& path) {
    return game.scene().find_path(path)->get<game::Selector>();
}

// Goes from the menu to the battle by clicks alone, then reads the choices back from the app
// fields that the battle starts from.
TEST(NewGame, TrainingAtLevelThreeInTheDarkOnASavedScenarioFromClicks) {
    Game game{test::menu_setup()};
    game.save_scenarios({"Twin moons", "Crossfire"}, 2);
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Training");
    // The selector opens at level 0, so three steps to the right reach 3.
    for (int i = 0; i < 3; ++i) game.click(training + "Difficulty_Selector/R_Button");
    EXPECT_EQ(game.text_at(training + "Difficulty_Selector/Text"), "3");
    game.click(training + "Illumination_Selector/R_Button");
    // Checked before the layout is changed, so that the list seen below is known to come from
    // choosing Custom.
    EXPECT_FALSE(game.shown(training + "Scenario_Selector"));
    game.click(training + "Game_Selector/R_Button");
    EXPECT_EQ(game.text_at(training + "Game_Selector/Text"), "Custom");
    ASSERT_TRUE(game.shown(training + "Scenario_Selector/ScenarioList/Scenario_2"));
    EXPECT_EQ(game.text_at(training + "Scenario_Selector/ScenarioList/Scenario_2/Background/Label"), "Crossfire");
    game.click(training + "Scenario_Selector/ScenarioList/Scenario_2");
    game.click(training + "Play");
    game.step();  // the planets tag themselves at their first frame

    ASSERT_EQ(game.scene().active_name(), "Level - Generic");
    engine::Json app = game.app_fields();
    // Training is kept as level -1. Slots are numbered from 1 but Custom_Scenario counts from 0,
    // so the click on Scenario_2 must give 1.
    EXPECT_EQ(app["Actual_Level"], -1);
    EXPECT_EQ(app["AI_Level"], 3);
    EXPECT_EQ(app["Fog_Of_War"], true);
    EXPECT_EQ(app["Custom_Scenario"], 1);
    // The battle stands on the scenario's planets.
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 2u);
}

// Under the difficulty, what each level does, in words, in both languages.
TEST(NewGame, TheDifficultySaysWhatEachLevelDoes) {
    // The position in words is the level, and levels 4 and 5 join the text of level 3 with those
    // of 1 and 2.
    struct Case {
        const char* language;
        std::vector<std::string> words;  // levels 0 to 5
    };
    const Case cases[] = {
        {"en",
         {"Target: never fires", "Fires at random", "Aims: corrects each shot", "Defends: answers your shots",
          "Defends: answers your shots + Fires at random", "Defends: answers your shots + Aims: corrects each shot"}},
        {"es",
         {"Blanco: nunca dispara", "Dispara al azar", "Apunta: corrige cada disparo", "Defiende: responde a tus disparos",
          "Defiende: responde a tus disparos + Dispara al azar", "Defiende: responde a tus disparos + Apunta: corrige cada disparo"}},
    };
    for (const Case& c : cases) {
        // The language is part of the setup, so both languages need a game of their own.
        Game game{test::menu_setup(c.language)};
        game.open_main_menu();
        game.click("Canvas/Main/Buttons/Training");
        for (std::size_t level = 0; level < c.words.size(); ++level) {
            // Read before the click, since the panel already opens on level 0. The click after
            // level 5 is followed by no check.
            EXPECT_EQ(game.text_at(training + "Difficulty_Selector/Description"), c.words[level]) << c.language << " " << level;
            game.click(training + "Difficulty_Selector/R_Button");
        }
    }
}

TEST(NewGame, CustomWithNothingSavedHidesTheListAndPlaysARandomLayout) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Training");
    game.click(training + "Game_Selector/R_Button");
    EXPECT_TRUE(game.shown(training + "Scenario_Selector"));
    // The panel part itself opens, but with nothing saved the hint takes the place of the list.
    EXPECT_FALSE(game.shown(training + "Scenario_Selector/ScenarioList"));
    EXPECT_TRUE(game.shown(training + "Scenario_Selector/Empty_Hint"));
    game.click(training + "Play");
    game.step();
    // -1 stands for no saved scenario. The layout is then random, so the planets can be checked
    // for being there but not for an exact number.
    EXPECT_EQ(game.app().Custom_Scenario, -1);
    EXPECT_GT(game.scene().count_with_tag("Obstacle_Planet"), 0u);
}

TEST(Selector, StepsWrapAroundBothEnds) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Training");
    game::Selector& s = selector_at(game, training + "Illumination_Selector");
    // The options are replaced while index 0 is selected. One step back from 0 must give 2, the
    // last of three, and one step on from there 0 again.
    s.Opcions = {"Lit", "Dark", "Random"};
    s.Change(-1);
    EXPECT_EQ(s.option_selected(), 2);
    EXPECT_EQ(game.text_at(training + "Illumination_Selector/Text"), "Random");
    s.Change(1);
    EXPECT_EQ(s.option_selected(), 0);
    // Only the battlefield selector reacts to "Custom".
    s.Opcions = {"Custom"};
    // A step of 0 keeps index 0, whose text is now Custom, so the selector acts on that word
    // without moving.
    s.Change(0);
    EXPECT_FALSE(game.shown(training + "Scenario_Selector"));
}

TEST(Selector, CustomHidesDeactivateOrShowsActivateAndBackAgain) {
    Game game{test::menu_setup()};
    game.save_scenarios({"Only"});
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Training");
    game::Selector& s = selector_at(game, training + "Game_Selector");
    // Both objects are looked up once and kept, as the scene does not change during this test.
    engine::SceneObject* list = game.scene().find_path(training + "Scenario_Selector");
    engine::SceneObject* hint = game.scene().find_path(training + "Random_Hint");

    s.ChangeTo(1);  // Activate only: the list shows
    EXPECT_TRUE(list->active_self());
    EXPECT_EQ(game.text_at(training + "Scenario_Selector/ScenarioList/Scenario_1/Background/Label"), "Only");
    s.ChangeTo(0);
    EXPECT_FALSE(list->active_self());

    // With both set, Custom hides the hint and leaves the list as the step before left it, hidden.
    // Going back to option 0 shows the hint again.
    s.Deactivate = hint;  // Deactivate wins over Activate
    s.ChangeTo(1);
    EXPECT_FALSE(hint->active_self());
    EXPECT_FALSE(list->active_self());
    s.ChangeTo(0);
    EXPECT_TRUE(hint->active_self());
}

TEST(NewGame, TheLastOnToggleNamesTheScenarioRelativeToTheScrollPosition) {
    Game game{test::menu_setup()};
    game.save_scenarios({"S0", "S1", "S2", "S3", "S4"});
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Training");
    game.click(training + "Game_Selector/R_Button");
    // Set by hand in place of scrolling: slot 1 now stands for S4, slot 2 wraps round to S0 and
    // slot 3 is S1.
    game.gm().First_Custom_Scenario = 4;
    game.click(training + "Scenario_Selector/ScenarioList/Scenario_3");
    game.gm().Play_New_Game();
    EXPECT_EQ(game.app().Custom_Scenario, 1);  // (4 + 3 - 1) mod 5
}

TEST(NewGame, SetDifficultyTable) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    struct Case {
        std::int32_t difficulty, ai_level;
        bool fog;
    };
    // Values the first case must find unchanged: difficulty 0 touches neither the level nor the
    // fog.
    game.app().AI_Level = 2;
    game.app().Fog_Of_War = true;
    // The cases share one game and run in order. Difficulties 1, 4 and 6 give the level below
    // their number without fog; 7 to 10 switch it on with levels 3, 4, 5 and 5. The 4 at the end
    // shows that fog left on by 10 is cleared again.
    for (const Case& c : {Case{0, 2, true}, Case{1, 0, false}, Case{6, 5, false}, Case{7, 3, true}, Case{8, 4, true},
                          Case{9, 5, true}, Case{10, 5, true}, Case{4, 3, false}}) {
        game.gm().Set_Difficulty(c.difficulty);
        EXPECT_EQ(game.app().AI_Level, c.ai_level) << c.difficulty;
        EXPECT_EQ(game.app().Fog_Of_War, c.fog) << c.difficulty;
    }
    // The last case left the fog off, so a true value here comes from this call.
    game.gm().Set_Dark_battle(true);
    EXPECT_TRUE(game.app().Fog_Of_War);
}

// A training round in the battle scene up to the point where the new-game panel reopens.
void reopen_after_round(Game& game, std::int32_t mode) {
    // A failed ASSERT leaves just this helper, and the calling test carries on with its own
    // checks.
    ASSERT_TRUE(game.scene().load_now("Level - Generic"));
    game.step();
    // Must be set before Open_Next_Level, as the panel depends on it: -1 leaves the difficulty
    // open, -2 covers it.
    game.app().Actual_Level = mode;
    game.gm().Open_Next_Level();
    game.step();
}

TEST(NewGame, AfterATrainingRoundThePanelShowsTheChoicesJustPlayed) {
    Game game{test::menu_setup()};
    game.save_scenarios({"A", "B", "C"});
    game.open_main_menu();
    game::AppManager& app = game.app();
    app.Actual_Level = -1;
    app.AI_Level = 4;
    app.Fog_Of_War = true;
    // Index 2 is the scenario C. The panel is expected to scroll so that it comes first, which is
    // why slot 1 is the one labelled and selected below.
    app.Custom_Scenario = 2;
    reopen_after_round(game, -1);

    const std::string window = "New_Game_Menu/Ventana/";
    ASSERT_TRUE(game.shown("New_Game_Menu"));
    EXPECT_FALSE(game.shown(window + "Difficulty_Deactivate"));
    EXPECT_EQ(game.text_at(window + "Difficulty_Selector/Text"), "4");
    EXPECT_EQ(game.text_at(window + "Illumination_Selector/Text"), "Dark");
    EXPECT_EQ(game.text_at(window + "Game_Selector/Text"), "Custom");
    EXPECT_EQ(game.gm().First_Custom_Scenario, 2);
    EXPECT_EQ(game.text_at(window + "Scenario_Selector/ScenarioList/Scenario_1/Background/Label"), "C");
    engine::SceneObject* slot = game.scene().find_path(window + "Scenario_Selector/ScenarioList/Scenario_1");
    EXPECT_TRUE(slot->get<engine::Toggle>().selected);
    EXPECT_EQ(game.scene().widgets().selected(game.scene()), slot);

    // An AI level no option names leaves the difficulty where it was.
    app.AI_Level = 9;
    // Opened a second time with a level outside the options; the selector must keep the 4 from the
    // first time.
    game.gm().Open_Next_Level();
    EXPECT_EQ(game.text_at(window + "Difficulty_Selector/Text"), "4");

    // Starting again reads the shown difficulty and keeps the training mode.
    game.click(window + "Difficulty_Selector/L_Button");
    // The button moved the selector from 4 to 3 while the app still holds 9, so a 3 afterwards
    // proves that Play took the shown value.
    game.click(window + "Play");
    EXPECT_EQ(app.Actual_Level, -1);
    EXPECT_EQ(app.AI_Level, 3);
    EXPECT_EQ(app.Custom_Scenario, 2);
    EXPECT_TRUE(app.Fog_Of_War);
}

TEST(NewGame, AfterATwoPlayerRoundTheDifficultyIsCoveredAndNotRead) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game::AppManager& app = game.app();
    app.AI_Level = 1;
    app.Custom_Scenario = -1;
    reopen_after_round(game, -2);
    const std::string window = "New_Game_Menu/Ventana/";
    EXPECT_TRUE(game.shown(window + "Difficulty_Deactivate"));
    EXPECT_EQ(game.text_at(window + "Game_Selector/Text"), "Random");
    // Starting again must keep both the two-player mode -2 and the AI level set above.
    game.gm().Play_New_Game();
    game.step();
    EXPECT_EQ(app.Actual_Level, -2);
    EXPECT_EQ(app.AI_Level, 1);
}

}  // namespace
