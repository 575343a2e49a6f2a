/*
 * Builds a battle scene and restarts its rounds. on_start() finds the app's shared objects, takes
 * over carried counters and sets the fog and background; Generate_New_Scene() then places ships
 * and planets according to Actual_Level. Enable_Game() and Pause_Game() change the Paused flag and
 * the clock's time scale together, so the two must not be set apart. Reset_Scene() starts another
 * round on the same planets, while Clean_Scene() clears these too.
 */
#include "game/battle/game_manager.hpp"

#include <string>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/battle_text.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/replay/battle_tape.hpp"

namespace game {

namespace {

constexpr const char* menu_scene = "Menu - Main";
constexpr const char* tutorial_scene = "Tutorial";
/// Missions always show this background.
constexpr std::size_t mission_background = 6;

// The stations mirror each other around x = 0: player 1 starts on the left, player 2 or the
// computer on the right.
const engine::vec3 station_1{-35.0f, 0.0f, 21.0f};
const engine::vec3 station_2{35.0f, 0.0f, 21.0f};

engine::Json counters_json(const PlayerCounters& c) {
    // Counters that are not set give an empty list, which keeps them apart from a pair of zeros.
    return c ? engine::Json::array({(*c)[0], (*c)[1]}) : engine::Json::array();
}

}  // namespace

void GameManager::on_start() {
    engine::Scene& s = scene();
    if (engine::SceneObject* app = s.find_by_name(names::app_manager)) {
        App_Manager = app->find<AppManager>();
        Game_Objects_Allocator = app->find<GameObjectsAllocator>();
    }
    AppManager* app = App_Manager.get();
    // Without an app manager the mode is 0, for which Generate_New_Scene() places no ships or
    // planets.
    const std::int32_t mode = app != nullptr ? app->Actual_Level : 0;
    // Told before the counters are taken over and the background is drawn; battle_built() follows
    // once the layout stands.
    replay::battle_starting(*this);

    // A pending two-player carry-over hands over the very arrays of the last battle.
    if (app != nullptr && app->Use_Temporal_Status) {
        Fired_Shots = app->Temporal_Fired_Shots;
        Lives_Remaing = app->Temporal_Lives_Remaing;
        // Cleared so that the carry-over is used once; a later battle takes counters over only if
        // the flag is set again.
        app->Use_Temporal_Status = false;
    }

    if (engine::SceneObject* fog = s.find_by_name("FogOfWar"))
        fog->set_active(mode < 0 && app != nullptr && app->Fog_Of_War);

    if (GameObjectsAllocator* catalogue = Game_Objects_Allocator.get(); catalogue && !catalogue->Backgrounds.empty()) {
        const auto& backgrounds = catalogue->Backgrounds;
        std::size_t pick = mission_background;
        // Modes below 1 draw a background at random. So does a mission when the catalogue holds
        // fewer than seven, as index 6 would then lie past its end.
        if (mode < 1 || pick >= backgrounds.size())
            pick = static_cast<std::size_t>(services().random.range(0, static_cast<int>(backgrounds.size())));
        s.render_settings().sky->set_texture("_DownTex", backgrounds[pick]);
    }

    Firebase_New_Scene();
    Generate_New_Scene();
    replay::battle_built(*this);
}

// Actual_Level chooses the content: 1 and up is a mission by its number, -1 training against the
// computer, -2 two players, and -3 a scenario laid out with both ships switched off. Any other
// value only enables the game. The mode is read again here rather than passed in, so a call
// outside on_start() follows the app's current choice.
void GameManager::Generate_New_Scene() {
    engine::Scene& s = scene();
    AppManager* app = App_Manager.get();
    const std::int32_t mode = app != nullptr ? app->Actual_Level : 0;

    // The menu scene is decided by name before the mode is looked at, so a mode left over from the
    // last battle places nothing here.
    if (s.active_name() == menu_scene) {
        if (app != nullptr) app->Play_Music_Menu();
        Update_Spaceship_Showcase();
        Enable_Game();
        return;
    }

    // Training and two players: a random layout, or the chosen saved scenario.
    auto place_match_planets = [&] {
        // A negative Custom_Scenario stands for no chosen scenario.
        if (app == nullptr || app->Custom_Scenario < 0) {
            Generate_Layout_Random();
            return;
        }
        GamesConfig saved = replay::scenarios_for_battle(*this);
        // With nothing saved there is no scenario to wrap onto: a random layout keeps the
        // match playable.
        if (saved.gamesConfig.empty()) {
            Generate_Layout_Random();
            return;
        }
        // Wrapping keeps an outdated choice valid: with 3 scenarios saved, number 4 gives index 1.
        // The empty list was ruled out above, as wrapped_index() would answer 0 for it and there
        // is no element 0.
        Generate_Layout_From_GameConfig(saved.gamesConfig[wrapped_index(app->Custom_Scenario, saved.gamesConfig.size())], 0);
    };

    if (mode >= 1) {
        if (app != nullptr) app->Play_Music_Battle();
        Generate_Spaceship_Playable(1);
        Generate_Spaceship_AI();
        Generate_Layout_Number(mode, "Games");
    } else if (mode == -1) {
        if (app != nullptr) app->Play_Music_Battle();
        Generate_Spaceship_Playable(1);
        Generate_Spaceship_AI();
        place_match_planets();
    } else if (mode == -2) {
        if (app != nullptr) app->Play_Music_Battle();
        Generate_Spaceship_Playable(1);
        Generate_Spaceship_Playable(2);
        place_match_planets();
    } else if (mode == -3) {
        if (app != nullptr) app->Play_Music_Menu();
        Generate_Spaceship_Playable(1);
        Generate_Spaceship_Playable(2);
        // The clones tag themselves only at their start step, so they are found by component.
        for (engine::SceneObject* o : s.objects())
            if (auto* playable = o->find<GO_Spaceship_Playable>()) playable->set_enabled(false);
        GamesConfig saved = Read_Scenarios();
        // The suggested name counts on from what is saved: with two scenarios stored it ends in 3.
        // A chosen scenario replaces it with its own name below.
        std::string name = localized("Scenario") + " " + std::to_string(saved.gamesConfig.size() + 1);
        // With no choice or nothing saved, no layout is generated and the suggested name stands.
        if (app != nullptr && app->Custom_Scenario >= 0 && !saved.gamesConfig.empty()) {
            const GameConfig& chosen = saved.gamesConfig[wrapped_index(app->Custom_Scenario, saved.gamesConfig.size())];
            name = chosen.name;
            Generate_Layout_From_GameConfig(chosen, 0);
        }
        if (engine::SceneObject* input = s.find_by_name("InputField"))
            if (auto* field = input->find<engine::TextField>()) field->text = name;
    }
    Enable_Game();
}

void GameManager::Generate_Spaceship_Playable(std::int32_t player) {
    AppManager* app = App_Manager.get();
    GameObjectsAllocator* catalogue = Game_Objects_Allocator.get();
    // A missing catalogue or an empty class leaves the battle without this ship; callers get no
    // sign of it.
    if (app == nullptr || catalogue == nullptr || catalogue->Spaceship_Classes.empty()) return;
    const ShipSettings& choice = player == 1 ? app->Settings.Ship_1_Settings : app->Settings.Ship_2_Settings;
    const auto& classes = catalogue->Spaceship_Classes;
    // The stored class is not bounded when it is read, so it is wrapped here: with 5 classes, -1
    // gives the last one, index 4.
    const SpaceshipClass& ship_class = classes[wrapped_index(choice.Spaceship_Class, classes.size())];
    if (ship_class.Spaceships.empty()) return;
    const std::size_t colour = wrapped_index(choice.Spaceship_Color, ship_class.Spaceships.size());
    const bool safe = app->preferences.values.Colour_Blind;
    // The colour was wrapped to the length of ship_class.Spaceships but indexes the list that
    // spaceships() returns, so the list for safe colours must be at least as long.
    const engine::ObjectTemplate& model =
        catalogue->spaceships(wrapped_index(choice.Spaceship_Class, classes.size()), safe)[colour].Game_Model;
    if (!model) return;

    const bool left = player == 1;
    engine::SceneObject& ship = scene().instantiate(model, left ? station_1 : station_2,
                                                    engine::vec3(90.0f, left ? -90.0f : 90.0f, 0.0f));
    if (auto* playable = ship.find<GO_Spaceship_Playable>()) {
        // Set right after the copy is made, since the model is shared and does not know which
        // player it serves. Color_Number holds the wrapped colour, not the stored one, so it
        // matches the model on screen.
        playable->Player = player;
        playable->Color_Number = static_cast<std::int32_t>(colour);
        playable->Safe_Colours = safe;
        // When the catalogue has no bullet for this colour, the ship keeps the ammunition its
        // model came with.
        if (const engine::ObjectTemplate* bullet = catalogue->bullet_model(colour, safe)) playable->Ammunition_Type = *bullet;
    }
}

void GameManager::Generate_Spaceship_AI() {
    GameObjectsAllocator* catalogue = Game_Objects_Allocator.get();
    // The first ordinary enemy must exist even when the safe-colour one will be used; without it
    // no computer ship is made.
    if (catalogue == nullptr || catalogue->Enemy_Spaceships.empty() || !catalogue->Enemy_Spaceships.front()) return;
    const AppManager* app = App_Manager.get();
    const engine::ObjectTemplate& safe = catalogue->Safe_Colours.Enemy_Spaceship;
    // Falls back to the ordinary ship when the catalogue has no safe-colour one, so the setting
    // never costs the player an opponent.
    const bool use_safe = app != nullptr && app->preferences.values.Colour_Blind && safe;
    scene().instantiate(use_safe ? safe : catalogue->Enemy_Spaceships.front(), station_2, engine::vec3(0.0f, -90.0f, 0.0f));
}

// Starts or resumes play, and is the counterpart of Pause_Game(). The delay restarts at each call:
// at time 12.0 a ship with a Firing_Rate of 0.5 may fire from 12.5.
void GameManager::Enable_Game() {
    Paused = false;
    services().clock.set_time_scale(1.0f);
    // The touch that closes a panel must not fire: each person's ship waits one reload. A ship
    // that a restart rebuilt in this very frame has not tagged itself yet, so ships are found by
    // their component; otherwise the release of the "Restart" click would fire it at once.
    for (engine::SceneObject* o : scene().objects())
        if (auto* playable = o->find<GO_Spaceship_Playable>(); playable != nullptr && !o->doomed())
            playable->Next_Fire_Time = services().clock.time() + playable->Firing_Rate;
}

void GameManager::Pause_Game() {
    Paused = true;
    // A time scale of zero stops the scaled clock; it stays so until Enable_Game() sets it back to
    // 1.
    services().clock.set_time_scale(0.0f);
}

// Starts the next round without building the scene anew: shots, traces and power-ups go, the
// planets and surviving ships stay, and a lost ship is replaced.
void GameManager::Reset_Scene() {
    engine::Scene& s = scene();
    // The reload takes effect at the end of the frame; the rest still acts on this scene.
    if (s.active_name() == tutorial_scene) Open_Tutorial();

    Clean_Bullets();
    Clean_Traces();
    Clean_Power_Ups();

    AppManager* app = App_Manager.get();
    const bool two_players = app != nullptr && app->Actual_Level == -2;
    // One ship at most is rebuilt in a call. Player 1's is looked for first; only when it is there
    // does the mode decide between player 2's and the computer's.
    if (s.find_by_tag(tags::player_ship(1)) == nullptr) {
        Generate_Spaceship_Playable(1);
    } else if (two_players) {
        if (s.find_by_tag(tags::player_ship(2)) == nullptr) Generate_Spaceship_Playable(2);
        // Runs whether or not player 2's ship had to be rebuilt, because the turn matters in this
        // mode alone.
        Set_Turn();
    } else if (s.find_by_tag(tags::computer_ship) == nullptr) {
        Generate_Spaceship_AI();
    }

    if (engine::SceneObject* panel = End_Game_Menu.get()) panel->set_active(false);
    // Must follow the rebuilding above, so that a new ship also gets its reload delay.
    Enable_Game();
    Update_Scoring();
    Reset_Fog_Of_War();
}

void GameManager::Clean_Bullets() {
    // Works by tag, so shots of every ship go, whoever fired them.
    for (engine::SceneObject* o : scene().find_all_by_tag(tags::shot)) scene().destroy(*o);
}

void GameManager::Clean_Traces() {
    for (engine::SceneObject* o : scene().find_all_by_tag(tags::trace_dot)) scene().destroy(*o);
}

void GameManager::Clean_Power_Ups() {
    for (engine::SceneObject* o : scene().find_all_by_tag(tags::power_up)) scene().destroy(*o);
}

void GameManager::Clean_Spaceship() {
    // Takes the first object found for each tag. A ship that has not reached its start step
    // carries no tag yet and is not found here.
    for (const std::string& tag : {tags::player_ship(1), tags::player_ship(2), std::string(tags::computer_ship)})
        if (engine::SceneObject* ship = scene().find_by_tag(tag)) scene().destroy(*ship);
}

// Empties the battlefield completely; unlike Reset_Scene() it puts nothing back, so the caller has
// to generate ships and planets again.
void GameManager::Clean_Scene() {
    Clean_Planets();
    Clean_Bullets();
    Clean_Traces();
    Clean_Spaceship();
    Clean_Power_Ups();
}

// Writes the public state as JSON under the fields' own names and changes nothing in the battle.
void GameManager::dump_fields(engine::Json& out) const {
    auto ref_name = [](const engine::Ref<engine::SceneObject>& r) -> engine::Json {
        // Panels are given by object name, and a reference that leads to no object gives null, so
        // an unset panel still shows up in the output.
        if (engine::SceneObject* o = r.get()) return o->name();
        return nullptr;
    };
    out["End_Game_Menu"] = ref_name(End_Game_Menu);
    out["New_Game_Menu"] = ref_name(New_Game_Menu);
    out["Difficulty_Deactivate"] = ref_name(Difficulty_Deactivate);
    out["First_Custom_Scenario"] = First_Custom_Scenario;
    out["Fired_Shots"] = counters_json(Fired_Shots);
    out["Lives_Remaing"] = counters_json(Lives_Remaing);
    out["Player_Turn"] = Player_Turn;
    out["Paused"] = Paused;
    out["Next_Fire_Time"] = Next_Fire_Time;
    out["Fog_Of_War"] = Fog_Of_War;
    out["Planet_Position_X_Contrains"] = engine::Json::array({Planet_Position_X_Contrains[0], Planet_Position_X_Contrains[1]});
    out["Planet_Position_Z_Contrains"] = engine::Json::array({Planet_Position_Z_Contrains[0], Planet_Position_Z_Contrains[1]});
    out["Planet_Size_Contrains"] = engine::Json::array({Planet_Size_Contrains[0], Planet_Size_Contrains[1]});
    out["Spaceship_Min_Distance"] = Spaceship_Min_Distance;
    out["Planet_Min_Distance"] = Planet_Min_Distance;
}

}  // namespace game
