// Rules of the battle controller that show in one step each: progress, button states, turns,
// navigation fields, backgrounds and where power-ups may appear.
#include <gtest/gtest.h>

#include "content/battle_scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/battle_text.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Opens battles through the test harness, calls the battle controller's methods directly and
// checks what they leave in the application manager, the widgets and the tagged scene objects.
// Each test builds its own Game, and the loops over cases build a fresh one per case, so no state
// carries over. Saved layouts are written before the battle opens, because custom_scenario picks
// one of them by index. Level codes choose the mode: positive numbers are missions, -1 is training
// and -2 a two-player round. Scene changes and destroyed objects are checked after stepping some
// frames.
bool button_3_enabled(Game& game) {
    return game.scene().find_path("End_Game_Menu/Ventana/Buttons/Button_3")->get<engine::Button>().interactable;
}

TEST(BattleRules, WinningAMissionRaisesTheProgressToTheNextOneAndNeverLowersIt) {
    struct Case {
        int mission, reached_before, reached_after;
        bool next_enabled;
    };
    // The result is the larger of the old progress and mission + 1: winning 5 with 3 reached gives
    // 6, while winning 2 with 6 reached stays at 6. Winning 21 still stores 22, although no such
    // mission can be opened, so the button is off there but on after 20.
    const Case cases[] = {{5, 3, 6, true}, {2, 6, 6, true}, {21, 21, 22, false}, {20, 20, 21, true}};
    for (const Case& c : cases) {
        Game game;
        game.open_battle({.level = c.mission});
        game.app().Achivements.Level_Reached = c.reached_before;
        // The argument is the ship that lost, so passing the computer's ship means a victory for
        // the player.
        game.gm().Update_End_Game_Menu(*game.computer_ship());
        EXPECT_EQ(game.app().Achivements.Level_Reached, c.reached_after) << "mission " << c.mission;
        EXPECT_EQ(button_3_enabled(game), c.next_enabled) << "mission " << c.mission;
    }
}

TEST(BattleRules, TheLastMissionOffersNoNextOneAfterADefeatEither) {
    Game game;
    game.open_battle({.level = 21});
    game.app().Achivements.Level_Reached = 21;
    game.gm().Update_End_Game_Menu(*game.ship(1));
    EXPECT_FALSE(button_3_enabled(game));
    EXPECT_EQ(game.text_at("End_Game_Menu/Ventana/Tittle"), game::upper_case(game::localized("Defeat")));
    EXPECT_EQ(game.app().Achivements.Level_Reached, 21);
}

TEST(BattleRules, TheTutorialOffersNoNextMissionAndARestartReloadsIt) {
    Game game;
    // The battle scene stands in for the tutorial's own: what counts here is the scene's name.
    game.services().scenes.add("Tutorial", content::build_battle_scene);
    // Level 1 under another scene name: mission 2 exists and the win raises progress from 0 to 2,
    // yet the button stays off because the scene is the tutorial.
    game.open_battle({.level = 1, .scene = "Tutorial"});
    game.app().Achivements.Level_Reached = 0;
    game.gm().Update_End_Game_Menu(*game.computer_ship());
    EXPECT_FALSE(button_3_enabled(game));
    EXPECT_EQ(game.app().Achivements.Level_Reached, 2);
    // The id is kept instead of the pointer, since the reload destroys this object and creates
    // another with the same name.
    const engine::ObjectId before = game.scene().find_by_name("GameManager")->id();
    // A value other than 0, so that the 0 read after the reload shows the restart resets it.
    game.app().AI_Level = 3;
    game.gm().Reset_Scene();
    game.step(2);
    EXPECT_EQ(game.scene().active_name(), "Tutorial");
    EXPECT_NE(game.scene().find_by_name("GameManager")->id(), before) << "the tutorial was not loaded again";
    EXPECT_EQ(game.app().Actual_Level, 1);
    EXPECT_EQ(game.app().AI_Level, 0);
    EXPECT_FALSE(game.gm().Paused);
}

TEST(BattleRules, SetTurnGivesTheFirstMoveToThePlayerWithFewerLives) {
    struct Case {
        int lives_1, lives_2, turn;
    };
    for (const Case& c : {Case{3, 2, 2}, Case{1, 3, 1}, Case{2, 2, 1}}) {
        Game game;
        game.save_layouts({{}});
        game.open_battle({.level = -2, .custom_scenario = 0});
        *game.gm().Lives_Remaing = {c.lives_1, c.lives_2};
        // Starting from 2 makes the cases that expect 1 fail if Set_Turn does nothing; the 2
        // against 2 tie also goes to player 1.
        game.gm().Player_Turn = 2;
        game.gm().Set_Turn();
        EXPECT_EQ(game.gm().Player_Turn, c.turn) << c.lives_1 << " vs " << c.lives_2;
    }
}

TEST(BattleRules, ARestartAfterPlayerOneWasHitKeepsTheTurnInTwoPlayerRounds) {
    Game game;
    game.sweep_power_ups = true;
    game.save_layouts({{}});
    game.open_battle({.level = -2, .custom_scenario = 0});
    game.gm().Player_Turn = 2;
    engine::SceneObject* ship_2 = game.ship(2);
    game.scene().destroy(*game.ship(1));
    game.step();
    game.gm().Reset_Scene();
    game.step();
    EXPECT_EQ(game.gm().Player_Turn, 2);
    EXPECT_NE(game.ship(1), nullptr);
    // The same object, so this restart restores the round in place and recreates only the missing
    // ship, unlike the tutorial's full reload.
    EXPECT_EQ(game.ship(2), ship_2);
}

TEST(BattleRules, NavigationWritesTheModeIntoTheApplicationManager) {
    Game game;
    game.save_layouts({{}, {}, {}, {}, {}});
    game.open_battle({.level = -1, .ai_level = 3, .custom_scenario = 2, .dark = true});
    game::AppManager& app = game.app();
    game::GameManager& gm = game.gm();

    gm.First_Custom_Scenario = 4;
    gm.Open_Creator(2);
    EXPECT_EQ(app.Actual_Level, -3);
    EXPECT_EQ(app.Custom_Scenario, 1);  // (2 + 4) modulo 5
    // A negative index skips the offset and the wrap; otherwise (-1 + 4) modulo 5 would give 3.
    gm.Open_Creator(-1);
    EXPECT_EQ(app.Custom_Scenario, -1);

    app.Custom_Scenario = 2;
    gm.Open_Training(4);
    EXPECT_EQ(app.Actual_Level, -1);
    EXPECT_EQ(app.AI_Level, 4);
    EXPECT_EQ(app.Custom_Scenario, 2);
    EXPECT_TRUE(app.Fog_Of_War);

    // Relies on the 4 left by Open_Training above; the mission opened next resets it to 0.
    gm.Open_Level(-2);
    EXPECT_EQ(app.AI_Level, 4) << "a negative code keeps the difficulty";
    gm.Open_Level(7);
    EXPECT_EQ(app.Actual_Level, 7);
    EXPECT_EQ(app.AI_Level, 0);
    gm.Open_Tutorial();
    EXPECT_EQ(app.Actual_Level, 1);
    gm.Open_Main_Menu();
    EXPECT_EQ(app.Actual_Level, 0);
}

TEST(BattleRules, OpeningTheCreatorWithNothingSavedOpensAnEmptyOne) {
    Game game;
    game.open_battle({.level = 1});
    // With no layouts there is no count to wrap the index by, so the requested 3 becomes -1, the
    // code for an empty creator.
    game.gm().Open_Creator(3);
    EXPECT_EQ(game.app().Custom_Scenario, -1);
}

TEST(BattleRules, NextLevelAfterAMissionOpensTheNextMissionWhateverTheOutcome) {
    Game game;
    game.open_battle({.level = 7});
    game.gm().Update_End_Game_Menu(*game.ship(1));
    game.gm().Open_Next_Level();
    game.step(3);
    EXPECT_EQ(game.app().Actual_Level, 8);
    EXPECT_EQ(game.tagged("Obstacle_Planet").size(), 2u);
}

TEST(BattleRules, MissionsShowBackgroundSixOtherModesDrawOne) {
    // Finds the catalogue index of the texture the sky is showing, or -1 when it is not one of the
    // catalogue's.
    auto background = [](Game& game) {
        auto& catalogue = game.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>();
        engine::TexturePtr shown = game.scene().render_settings().sky->texture("_DownTex");
        for (std::size_t i = 0; i < catalogue.Backgrounds.size(); ++i)
            if (catalogue.Backgrounds[i] == shown) return static_cast<int>(i);
        return -1;
    };
    for (const int mission : {1, 9, 21}) {
        // A different seed for each mission, so a background drawn at random would be unlikely to
        // come out as 6 every time.
        Game game{test::battle_setup(static_cast<std::uint64_t>(mission))};
        game.open_battle({.level = mission});
        EXPECT_EQ(background(game), 6) << "mission " << mission;
    }
    std::set<int> drawn;
    // Even seeds open training and odd ones two-player rounds, six of each. Draws can repeat, so
    // the check below asks only for more than two different backgrounds.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Game game{test::battle_setup(seed)};
        game.save_layouts({{}});
        game.open_battle({.level = seed % 2 == 0 ? -1 : -2, .custom_scenario = 0});
        drawn.insert(background(game));
    }
    EXPECT_GT(drawn.size(), 2u);
    EXPECT_FALSE(drawn.count(-1));
}

TEST(BattleRules, PowerUpsAppearOnlyInTwoPlayerRoundsAndKeepClearOfShipsAndPlanets) {
    Game game{test::battle_setup(11)};
    // Each entry is x, z and scale. A planet's radius is 25 times its scale, so the first one has
    // radius 7.5 and power-ups must stay at least 8.5 from its centre.
    game.save_layouts({{{-5, 35, 0.3f}, {10, 8, 0.25f}, {0, 21, 0.2f}}});
    game.open_battle({.level = -2, .custom_scenario = 0});
    // Power-ups keep coming while the pause panel is up.
    game.gm().Update_Pause_Menu();
    game.step(12000);
    const auto power_ups = game.tagged("Power_Up");
    EXPECT_GE(power_ups.size(), 4u);
    for (engine::SceneObject* p : power_ups) {
        const engine::vec3 at = p->position();
        EXPECT_GE(glm::length(at - engine::vec3(-35, 0, 21)), 15.0f);
        EXPECT_GE(glm::length(at - engine::vec3(35, 0, 21)), 15.0f);
        EXPECT_GE(at.x, -35.0f);
        EXPECT_LE(at.x, 30.0f);
        EXPECT_GE(at.z, -5.0f);
        EXPECT_LE(at.z, 45.0f);
        for (engine::SceneObject* planet : game.tagged("Obstacle_Planet"))
            EXPECT_GE(glm::length(at - planet->position()) - 25.0f * planet->local_scale().x, 1.0f);
    }
    // A restart clears them.
    game.gm().Reset_Scene();
    game.step();
    EXPECT_TRUE(game.tagged("Power_Up").empty());
}

TEST(BattleRules, AFieldWithNoRoomGetsNoPowerUpAndTheFrameStillEnds) {
    Game game{test::battle_setup(5)};
    // Planets so large that every point of the power-up area is too close to one.
    std::vector<engine::vec3> crowd;
    // A 5 by 5 grid of planets of radius 12.5, each barring power-ups within 13.5 of its centre.
    // The point farthest from the centres, in the middle of a cell, is only about 9.8 away, so no
    // spot is free.
    for (float x = -30.0f; x <= 30.0f; x += 15.0f)
        for (float z = -5.0f; z <= 45.0f; z += 12.5f) crowd.push_back({x, z, 0.5f});
    game.save_layouts({crowd});
    game.open_battle({.level = -2, .custom_scenario = 0});
    game.step();
    // Guards the final check: on a field without planets, an absence of power-ups would prove
    // nothing about crowding.
    ASSERT_GE(game.tagged("Obstacle_Planet").size(), 12u);
    // Returning from this call is part of the test, since a search that retried until it found a
    // free spot would hang here.
    game.step(8000);
    EXPECT_TRUE(game.tagged("Power_Up").empty());
}

TEST(BattleRules, NoPowerUpsOutsideTwoPlayerRounds) {
    Game game{test::battle_setup(11)};
    game.save_layouts({{}});
    // Same seed as the two-player test that expects at least four power-ups, but in training mode.
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.step(6000);
    EXPECT_TRUE(game.tagged("Power_Up").empty());
}

}  // namespace
