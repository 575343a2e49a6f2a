#include "game/battle/game_manager.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/color.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/player_records.hpp"
#include "game/battle/battle_text.hpp"
#include "game/battle/player_color.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/replay/battle_tape.hpp"
#include "game/ui/mission_stars.hpp"

namespace game {

namespace {

/// The window of defeats against the computer.
constexpr const char* defeat_color = "#FF8000";

/// The images of the new-game panel that take the winner's colour, under its "Ventana".
constexpr std::array new_game_images{
    "Illumination_Selector/R_Button",
    "Illumination_Selector/L_Button",
    "Illumination_Selector/Field_Image",
    "Game_Selector/Field_Image",
    "Game_Selector/R_Button",
    "Game_Selector/L_Button",
    "Difficulty_Selector/Field_Image",
    "Difficulty_Selector/R_Button",
    "Difficulty_Selector/L_Button",
    "Play/Background",
    "Back/Background",
    "Scenario_Selector",
    "Scenario_Selector/ScenarioList",
    "Scenario_Selector/ScenarioList/Scenario_0/Background",
    "Scenario_Selector/ScenarioList/Scenario_1/Background",
    "Scenario_Selector/ScenarioList/Scenario_2/Background",
    "Scenario_Selector/ScenarioList/Scenario_3/Background",
    "Scenario_Selector/ScenarioList/Scenario_4/Background",
    "Scenario_Selector/ScenarioList/Scenario_5/Background",
    "Scenario_Selector/Previous/Background",
    "Scenario_Selector/Next/Background",
};

std::string button_path(int k) { return "Buttons/Button_" + std::to_string(k); }

void set_text(engine::SceneObject* window, const std::string& path, const std::string& value) {
    if (window == nullptr) return;
    if (engine::SceneObject* o = window->find_child(path))
        if (auto* text = o->find<engine::Text>()) text->text = value;
}

void tint(engine::SceneObject* o, engine::Color color) {
    if (o == nullptr) return;
    if (auto* image = o->find<engine::Image>()) image->color = color;
}

/// What the four buttons of the panel read, whether they take the pointer and what they run.
struct PanelSetup {
    std::string title;
    std::string subtitle;
    /// A mission's shot count ("Shots: 3"); empty elsewhere.
    std::string shots;
    /// The stars of a mission won; 0 hides them.
    std::int32_t stars = 0;
    std::array<std::string, 4> labels;
    std::array<bool, 4> enabled{};
    std::array<engine::Action, 4> actions;
};

void apply(engine::SceneObject* panel, PanelSetup& setup) {
    if (panel == nullptr) return;
    engine::SceneObject* window = panel->find_child("Ventana");
    set_text(window, "Tittle", setup.title);
    set_text(window, "SubTittle", setup.subtitle);
    set_text(window, "Shots", setup.shots);
    show_stars(window != nullptr ? window->find_child("Stars") : nullptr, setup.stars);
    for (int k = 1; k <= 4; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        set_text(window, button_path(k) + "/Background/Label", setup.labels[i]);
        engine::SceneObject* button_object = window != nullptr ? window->find_child(button_path(k)) : nullptr;
        auto* button = button_object != nullptr ? button_object->find<engine::Button>() : nullptr;
        if (button == nullptr) continue;
        button->interactable = setup.enabled[i];
        // Replaces what earlier set-ups of this panel bound, so each press runs each action
        // once; the scene's own actions on the button stay.
        std::vector<engine::Action> bound;
        if (setup.actions[i]) bound.push_back(std::move(setup.actions[i]));
        button->bind(std::move(bound));
    }
    panel->set_active(true);
}

/// Labels and enabled states of the end-of-match buttons for a mode.
PanelSetup end_of_match_buttons(std::int32_t mode, bool someone_out, bool no_next_mission) {
    PanelSetup setup;
    setup.labels = {localized("Resume"), localized("Restart"), localized("Next_level"), localized("Main_menu")};
    setup.enabled = {false, true, true, true};
    if (mode == -1 || mode == -2) {
        setup.labels[1] = localized("Same_layout");
        setup.labels[2] = localized("New_layout");
        if (mode == -2 && someone_out) {
            setup.labels[2] = localized("New_match");
            setup.enabled[1] = false;
        }
    } else {
        setup.enabled[2] = !no_next_mission;
    }
    return setup;
}

/// The winner's colour on the panel's window and button backgrounds, and on the new-game
/// panel's window and images when it is given.
void tint_panels(engine::SceneObject* panel, engine::SceneObject* new_game, engine::Color colour) {
    engine::SceneObject* window = panel != nullptr ? panel->find_child("Ventana") : nullptr;
    engine::SceneObject* new_game_window = new_game != nullptr ? new_game->find_child("Ventana") : nullptr;
    tint(window, colour);
    tint(new_game_window, colour);
    for (int k = 1; k <= 4; ++k)
        tint(window != nullptr ? window->find_child(button_path(k) + "/Background") : nullptr, colour);
    if (new_game_window != nullptr)
        for (const char* path : new_game_images) tint(new_game_window->find_child(path), colour);
}

}  // namespace

void GameManager::Update_End_Game_Menu(engine::SceneObject& destroyed_ship) {
    Pause_Game();

    AppManager* app = App_Manager.get();
    const std::int32_t mode = app != nullptr ? app->Actual_Level : 0;
    const auto& lives = *Lives_Remaing;
    // A ship hit twice in one step can drop below zero; that is out of lives too.
    const bool someone_out = lives[0] <= 0 || lives[1] <= 0;

    const std::int32_t last = app != nullptr ? app->Achivements.Maximum_Level_Possible : 0;
    PanelSetup setup = end_of_match_buttons(mode, someone_out, mode >= last || scene().active_name() == "Tutorial");

    auto* playable = destroyed_ship.find<GO_Spaceship_Playable>();
    const bool player_1_hit = playable != nullptr && playable->Player == 1;

    // The score of the round: this scene's shots of the player who won it (player 1 against the
    // computer). The counters are this scene's own, or the very arrays carried over.
    std::int32_t score = (*Fired_Shots)[0];
    bool result = true;
    setup.title = upper_case(localized("Victory"));
    if (mode >= 1) {
        setup.subtitle = localized("Mission") + " " + std::to_string(mode);
        setup.shots = localized("Shots") + ": " + std::to_string(score);
        if (player_1_hit) {
            setup.title = upper_case(localized("Defeat"));
            result = false;
        } else {
            // The stars of the mission's best, this win included; a watched win stores nothing
            // and shows the stars of the round watched.
            std::int32_t fewest = score;
            if (app != nullptr && !replay::watching(scene())) {
                app->Achivements.Level_Reached = std::max(app->Achivements.Level_Reached, mode + 1);
                app->Store_Achivements();
                if (!record_mission_won(services(), mode, score)) app->report_save_failure(PlayerRecords::file);
                const std::int32_t best = load_player_records(services()).best(mode);
                if (best > 0) fewest = std::min(fewest, best);
            }
            setup.stars = stars_for_shots(fewest);
        }
    } else if (mode == -1) {
        if (player_1_hit) {
            setup.title = upper_case(localized("Defeat"));
            result = false;
        }
    } else if (mode == -2) {
        if (player_1_hit) {
            setup.subtitle = localized("Player") + " 2";
            score = (*Fired_Shots)[1];
        } else {
            setup.subtitle = localized("Player") + " 1";
        }
    }

    std::string colour_text;
    if (player_1_hit) colour_text = mode == -2 ? player_color(app, Game_Objects_Allocator.get(), 2) : defeat_color;
    else colour_text = player_color(app, Game_Objects_Allocator.get(), 1);
    const engine::Color colour = engine::parse_html_color(colour_text).value_or(engine::Color{});

    engine::SceneObject* panel = End_Game_Menu.get();
    tint_panels(panel, mode <= 0 ? New_Game_Menu.get() : nullptr, colour);

    engine::Ref<GameManager> self(this);
    setup.actions[1] = [self] { if (self) self->Reset_Scene(); };
    setup.actions[2] = [self] { if (self) self->Open_Next_Level(); };
    setup.actions[3] = [self] { if (self) self->Open_Main_Menu(); };
    apply(panel, setup);

    Firebase_End_Of_Scene(result, score);
}

void GameManager::Update_Pause_Menu() {
    Pause_Game();
    const std::int32_t mode = App_Manager ? App_Manager->Actual_Level : 0;

    PanelSetup setup;
    setup.title = upper_case(localized("Pause"));
    setup.labels = {localized("Resume"), localized("Restart"), localized("New_layout"), localized("Main_menu")};
    setup.enabled = {true, true, mode == -1 || mode == -2, true};
    engine::Ref<GameManager> self(this);
    setup.actions[0] = [self] { if (self) self->Enable_Game(); };
    setup.actions[1] = [self] { if (self) self->Reset_Scene(); };
    setup.actions[2] = [self] { if (self) self->Open_Next_Level(); };
    setup.actions[3] = [self] { if (self) self->Open_Main_Menu(); };
    apply(End_Game_Menu.get(), setup);
}

void GameManager::Change_Object_Status(engine::SceneObject& object) { object.set_active(!object.active_self()); }

}  // namespace game
