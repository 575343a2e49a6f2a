/*
 * Switches between the menu, battle, tutorial and creator scenes. The scene load takes only a
 * name, so the openers first write the choice into the AppManager, chiefly Actual_Level, which the
 * battle code reads as its mode: 1 and up for missions, -1 against the computer, -2 for two
 * players. When no AppManager is found the scene still loads, with no choice stored.
 */
#include "game/battle/game_manager.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"

namespace game {

namespace {

constexpr const char* battle_scene = "Level - Generic";

}  // namespace

void GameManager::Open_Main_Menu() {
    if (AppManager* app = App_Manager.get()) app->Actual_Level = 0;
    scene().load("Menu - Main");
}

void GameManager::Open_Level(std::int32_t Level_Number) {
    if (AppManager* app = App_Manager.get()) {
        app->Actual_Level = Level_Number;
        // A negative number is a mode rather than a mission, so AI_Level keeps its earlier value;
        // Open_Level(4) resets it to 0.
        if (Level_Number >= 0) app->AI_Level = 0;
    }
    scene().load(battle_scene);
}

void GameManager::Open_Training(std::int32_t AI_Level) {
    if (AppManager* app = App_Manager.get()) {
        app->Actual_Level = -1;
        app->AI_Level = AI_Level;
    }
    scene().load(battle_scene);
}

void GameManager::Open_Tutorial() {
    if (AppManager* app = App_Manager.get()) {
        app->Actual_Level = 1;
        app->AI_Level = 0;
    }
    scene().load("Tutorial");
}

void GameManager::Open_Creator(std::int32_t i) {
    if (AppManager* app = App_Manager.get()) {
        app->Actual_Level = -3;
        app->AI_Level = 0;
        if (i < 0) {
            app->Custom_Scenario = -1;
        } else {
            // The sum is widened to 64 bits before it wraps, so it cannot overflow: i = 4 with
            // First_Custom_Scenario = 3 and five saved scenarios gives 7 % 5 = 2.
            const std::size_t count = Read_Scenarios().gamesConfig.size();
            // With nothing saved there is nothing to edit: the creator opens empty.
            app->Custom_Scenario = count == 0 ? -1 : static_cast<std::int32_t>((static_cast<long long>(i) + First_Custom_Scenario) % static_cast<long long>(count));
        }
    }
    scene().load("Level - Creator");
}

// Modes -1 and -2 load nothing here: they swap the end panel for the new-game panel. Other modes
// move on to the next number and load the battle scene.
void GameManager::Open_Next_Level() {
    AppManager* app = App_Manager.get();
    const std::int32_t mode = app != nullptr ? app->Actual_Level : 0;
    if (mode == -1) {
        engine::set_active(New_Game_Menu, true);
        engine::set_active(End_Game_Menu, false);
        engine::set_active(Difficulty_Deactivate, false);
        Update_Menu_Options();
        return;
    }
    if (mode == -2) {
        engine::set_active(Difficulty_Deactivate, true);
        const auto& lives = *Lives_Remaing;
        // Both players still have lives, so the match goes on and its counters are handed to the
        // AppManager.
        if (lives[0] > 0 && lives[1] > 0) {
            app->Use_Temporal_Status = true;
            app->Temporal_Fired_Shots = Fired_Shots;
            app->Temporal_Lives_Remaing = Lives_Remaing;
        } else {
            // A new match: the next battle starts from its own fresh counters.
            app->Use_Temporal_Status = false;
        }
        engine::set_active(New_Game_Menu, true);
        engine::set_active(End_Game_Menu, false);
        engine::set_active(Difficulty_Deactivate, true);
        Update_Menu_Options();
        Set_Turn();
        return;
    }
    if (app != nullptr) app->Actual_Level += 1;
    scene().load(battle_scene);
}

void GameManager::Open_PrivacyPolicyURL() {
    if (AppManager* app = App_Manager.get()) services().device->open_url(app->Privacy_Policy_URL);
}

void GameManager::Quit_Game() { services().device->quit(); }

void GameManager::Button_Sound() {
    if (AppManager* app = App_Manager.get()) app->Play_Button();
}

}  // namespace game
