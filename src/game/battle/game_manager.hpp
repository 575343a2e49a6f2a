#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object_template.hpp"
#include "engine/scene/ref.hpp"
#include "game/app/player_counters.hpp"
#include "game/layout/scenario_records.hpp"

namespace game {

class AppManager;
class GameObjectsAllocator;

/// The battle controller of every scene, on the scene object "GameManager". Builds the scene
/// for the current mode, runs turns, lives and scoring, the end-of-match and pause panels, scene
/// navigation, the layouts and scenario files, the menus, and the analytics reports.
///
/// The implementation is split by concern: game_manager.cpp (scene set-up, enable, pause,
/// restart, cleaning), _scoring, _panels, _navigation, _layout, _menus, _fog and _analytics.
class GameManager final : public engine::ComponentOf<GameManager> {
public:
    // --- fields --------------------------------------------------------------------------------
    engine::Ref<engine::SceneObject> End_Game_Menu;
    engine::Ref<engine::SceneObject> New_Game_Menu;
    engine::Ref<engine::SceneObject> Difficulty_Deactivate;
    engine::ObjectTemplate Color_Button;
    std::int32_t First_Custom_Scenario = 0;
    PlayerCounters Fired_Shots = make_counters(0, 0);
    PlayerCounters Lives_Remaing = make_counters(3, 3);
    std::int32_t Player_Turn = 1;
    bool Paused = false;
    float Next_Fire_Time = 0.0f;
    bool Fog_Of_War = true;
    engine::Ref<AppManager> App_Manager;
    engine::Ref<GameObjectsAllocator> Game_Objects_Allocator;
    float Planet_Position_X_Contrains[2] = {-35.0f, 30.0f};
    float Planet_Position_Z_Contrains[2] = {-5.0f, 45.0f};
    float Planet_Size_Contrains[2] = {2.0f, 6.0f};
    float Spaceship_Min_Distance = 5.0f;
    float Planet_Min_Distance = 1.0f;

    // --- engine steps ----------------------------------------------------------------------------
    void on_start() override;
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    // --- scene set-up and modes ------------------------------------------------------------------
    void Enable_Game();
    void Pause_Game();
    void Reset_Scene();

    // --- turns, lives and scoring ----------------------------------------------------------------
    void Set_Turn();
    void Change_Turn();
    void Update_Scoring();

    // --- end-of-match and pause panels -------------------------------------------------------------
    void Update_End_Game_Menu(engine::SceneObject& destroyed_ship);
    void Update_Pause_Menu();
    void Change_Object_Status(engine::SceneObject& object);

    // --- scene navigation --------------------------------------------------------------------------
    void Open_Main_Menu();
    void Open_Level(std::int32_t Level_Number);
    void Open_Training(std::int32_t AI_Level);
    void Open_Tutorial();
    void Open_Creator(std::int32_t i);
    void Open_Next_Level();
    void Open_PrivacyPolicyURL();
    void Quit_Game();
    void Button_Sound();

    // --- scenario records and files ----------------------------------------------------------------
    GamesConfig Read_Scenarios();
    std::vector<PlanetConfig> Generate_Planets_Config_For_Scene();
    void Save_Scenarios();
    void Remove_Scenario(std::int32_t numero);
    void Copy_Scenario(std::int32_t numero);

    // --- layout generation ---------------------------------------------------------------------------
    /// A planet clear of the ship stations and of every present entry; nothing when no place
    /// was found within a bounded number of draws.
    std::optional<PlanetConfig> Generate_Random_Planet_Conf(const std::vector<std::optional<PlanetConfig>>& Planets_Configs,
                                                            std::int32_t number_of_planet);
    void Generate_Layout_Random();
    void Generate_Layout_From_GameConfig(const GameConfig& Game_Config, std::int32_t Planets_Material_Index);
    void Insert_Planet_From_Config(const PlanetConfig& Planet_Config, const engine::ObjectTemplate& Planet_Model,
                                   std::int32_t Planets_Material_Index);
    void Generate_Layout_Number(std::int32_t level_number, const std::string& file);
    void Clean_Planets();

    // --- scenario editor and list --------------------------------------------------------------------
    void Insert_New_Planet();
    void Update_Scenarios(std::int32_t incremento);

    // --- option selectors and new-game set-up ------------------------------------------------------
    void Play_New_Game();
    void Set_Difficulty(std::int32_t Difficulty);
    void Set_Dark_battle(bool Dark);

    // --- ship showcase and colour picker -----------------------------------------------------------
    void Update_Spaceship_Showcase();
    void Update_2Players_Menu();
    void Set_Next_Spaceship_Class(std::int32_t next);
    void Set_Spaceship_Color(std::int32_t Color);
    void Update_Picker(engine::SceneObject& Color_Picker);

    // --- missions menu -------------------------------------------------------------------------------
    void Update_Missions_Menu();

    // --- fog of war ----------------------------------------------------------------------------------
    void Reset_Fog_Of_War();

    // --- analytics -----------------------------------------------------------------------------------
    void Firebase_New_Scene();
    void Firebase_End_Of_Scene(bool result, std::int32_t score);
    void Firebase_Click(const std::string& value);

private:
    void Update_Menu_Options();
    void Generate_New_Scene();
    void Generate_Spaceship_Playable(std::int32_t player);
    void Generate_Spaceship_AI();
    void Clean_Bullets();
    void Clean_Traces();
    void Clean_Power_Ups();
    void Clean_Spaceship();
    void Clean_Scene();
    void Generate_Live(engine::SceneObject& parent, std::int32_t k);
    void Spawn_Power_Up(std::int32_t type_index);
};

}  // namespace game
