// Scenario files, layout generation and the editor's add-planet button: thin forwarders to the
// layout subsystem, which takes what it needs as arguments.
#include <string>
#include <string_view>

#include "engine/runtime/services.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"
#include "game/layout/go_obstacle_planet.hpp"
#include "game/layout/layout_builder.hpp"
#include "game/ui/notice.hpp"
#include "game/layout/planet_placement.hpp"
#include "game/layout/scenario_file.hpp"
#include "game/layout/scenario_list.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {
namespace {

// The stored reference wins; otherwise the app manager's object is looked up by name on each call
// and the result is not stored. Null means that the object or its component is absent, so callers
// must check.
GameObjectsAllocator* catalogue_of(const GameManager& manager) {
    if (GameObjectsAllocator* catalogue = manager.Game_Objects_Allocator.get()) return catalogue;
    // Before the start step has stored it (a layout asked for by another component's start).
    engine::SceneObject* app = manager.scene().find_by_name(names::app_manager);
    return app != nullptr ? app->find<GameObjectsAllocator>() : nullptr;
}

// Same order as catalogue_of: the stored reference, then a search by object name, then null.
// Saving still works without an app manager; only the custom scenario number and the player's
// notice of a failed write are lost.
AppManager* app_of(const GameManager& manager) {
    if (AppManager* app = manager.App_Manager.get()) return app;
    engine::SceneObject* holder = manager.scene().find_by_name(names::app_manager);
    return holder != nullptr ? holder->find<AppManager>() : nullptr;
}

// Every layout uses the first obstacle type of the catalogue.
const ObstacleType* planet_type_of(const GameManager& manager) {
    GameObjectsAllocator* catalogue = catalogue_of(manager);
    // A missing catalogue and an empty one end alike, because front() on an empty list is
    // undefined. Callers take the null as "place nothing" and leave the field as it is.
    if (catalogue == nullptr || catalogue->Obstacle_Types.empty()) {
        manager.services().log.error("No obstacle type in the catalogue: no planets can be placed");
        return nullptr;
    }
    return &catalogue->Obstacle_Types.front();
}

PlacementRules rules_of(const GameManager& manager) {
    // Filled from the manager's fields on every call, so a changed limit counts from the next
    // draw. Each pair keeps its order, lower bound first: by default -35 and 30 for x, 2 and 6 for
    // size.
    PlacementRules rules;
    rules.x = {manager.Planet_Position_X_Contrains[0], manager.Planet_Position_X_Contrains[1]};
    rules.z = {manager.Planet_Position_Z_Contrains[0], manager.Planet_Position_Z_Contrains[1]};
    rules.size = {manager.Planet_Size_Contrains[0], manager.Planet_Size_Contrains[1]};
    rules.spaceship_min_distance = manager.Spaceship_Min_Distance;
    rules.planet_min_distance = manager.Planet_Min_Distance;
    return rules;
}

ScenarioFile scenario_file_of(const GameManager& manager) {
    return ScenarioFile(manager.services().storage, manager.services().log);
}

std::string editor_scenario_name(const GameManager& manager) {
    engine::SceneObject* holder = manager.scene().find_by_name("InputField");
    engine::TextField* field = nullptr;
    // A field on the object itself is preferred; only without one is the first field among its
    // children used. With neither, the name is empty and the save still goes ahead.
    if (holder != nullptr) {
        field = holder->find<engine::TextField>();
        if (field == nullptr) {
            std::vector<engine::TextField*> nested = holder->find_in_children<engine::TextField>(true);
            if (!nested.empty()) field = nested.front();
        }
    }
    if (field != nullptr) return field->text;
    manager.services().log.warning("No text field on \"InputField\": the scenario is saved without a name");
    return {};
}

void write_scenarios(const GameManager& manager, const GamesConfig& games) {
    // A failed write is logged by the file; the old file stays whole, so there is nothing to undo,
    // but the player is told (once) that the change was not kept.
    if (!scenario_file_of(manager).write(games))
        if (AppManager* app = app_of(manager)) app->report_save_failure(ScenarioFile::file_name);
}

// Remove and copy: the list's scroll position is reduced first and stored back, then the
// change is made on the entry the slot points at and the whole list written.
void change_scenario_at_slot(GameManager& manager, std::int32_t numero, const char* operation,
                             void (*change)(GamesConfig&, std::size_t)) {
    // The list is read afresh, so the slot is resolved against the entries as they are stored now,
    // not against what the menu last drew.
    GamesConfig games = manager.Read_Scenarios();
    std::optional<SlotTarget> target = slot_target(manager.First_Custom_Scenario, numero, games.gamesConfig.size());
    if (!target) {
        manager.services().log.warning(std::string(operation) + ": there are no saved scenarios");
        return;
    }
    // Reached only with a valid target, so an empty list changes neither the scroll position nor
    // the file. The change callback is what tells remove from copy; reading, checking and writing
    // are shared.
    manager.First_Custom_Scenario = target->first;
    change(games, target->index);
    write_scenarios(manager, games);
}

}  // namespace

// --- scenario records and files ---------------------------------------------------------------------

GamesConfig GameManager::Read_Scenarios() { return scenario_file_of(*this).read(); }

std::vector<PlanetConfig> GameManager::Generate_Planets_Config_For_Scene() { return layout_builder::snapshot(scene()); }

void GameManager::Save_Scenarios() {
    GamesConfig games = Read_Scenarios();
    AppManager* app = app_of(*this);
    // -1 stands for "no scenario chosen" and is also used when there is no app manager.
    const std::int32_t c = app != nullptr ? app->Custom_Scenario : -1;
    GameConfig scenario;
    scenario.name = editor_scenario_name(*this);
    scenario.difficulty = 0.0f;
    scenario.planets = Generate_Planets_Config_For_Scene();
    // Worked out before store_scenario, which may lengthen the list. With three entries and c = 3
    // the number is stale; tested after an append, 3 >= 4 would be false and the warning would be
    // lost. A c of -1 is not stale, just a new scenario.
    const bool stale = c >= 0 && static_cast<std::size_t>(c) >= games.gamesConfig.size();
    std::size_t stored = store_scenario(games, std::move(scenario), c);
    if (stale)
        services().log.warning("Scenario " + std::to_string(c) + " is no longer in the list; saved as scenario " +
                               std::to_string(stored) + " instead");
    // The whole list is written, not only the new entry, so it must still hold everything that was
    // read above.
    write_scenarios(*this, games);
}

void GameManager::Remove_Scenario(std::int32_t numero) {
    // The operation name only serves the warning for an empty list; remove_scenario_at does the
    // actual change on the list in memory.
    change_scenario_at_slot(*this, numero, "Remove_Scenario", remove_scenario_at);
}

void GameManager::Copy_Scenario(std::int32_t numero) {
    change_scenario_at_slot(*this, numero, "Copy_Scenario", copy_scenario_at);
}

// --- layout generation --------------------------------------------------------------------------------

std::optional<PlanetConfig> GameManager::Generate_Random_Planet_Conf(
    const std::vector<std::optional<PlanetConfig>>& Planets_Configs, std::int32_t number_of_planet) {
    return draw_random_planet(services().random, rules_of(*this), Planets_Configs, number_of_planet);
}

void GameManager::Generate_Layout_Random() {
    GameConfig layout = draw_random_layout(services().random, rules_of(*this), services().log);
    // The layout is drawn as plain records first and then placed through the same method that
    // mission layouts use.
    Generate_Layout_From_GameConfig(layout, -1);
}

void GameManager::Generate_Layout_From_GameConfig(const GameConfig& Game_Config, std::int32_t Planets_Material_Index) {
    const ObstacleType* planet_type = planet_type_of(*this);
    if (planet_type == nullptr) return;
    layout_builder::place_scenario(scene(), services().random, services().log, Game_Config, planet_type->Obstacle_Model,
                                   planet_type->Materials, Planets_Material_Index);
}

void GameManager::Insert_Planet_From_Config(const PlanetConfig& Planet_Config, const engine::ObjectTemplate& Planet_Model,
                                            std::int32_t Planets_Material_Index) {
    // Needed only for the materials, since the model comes from the caller. Even so, without an
    // obstacle type nothing is placed.
    const ObstacleType* planet_type = planet_type_of(*this);
    if (planet_type == nullptr) return;
    layout_builder::place_planet(scene(), services().random, services().log, Planet_Config, Planet_Model,
                                 planet_type->Materials, Planets_Material_Index);
}

void GameManager::Generate_Layout_Number(std::int32_t level_number, const std::string& file) {
    std::optional<std::string_view> text = services().resources.find(file);
    if (!text) {
        services().log.error("No built-in resource \"" + file + "\": mission " + std::to_string(level_number) +
                             " has no planets");
        return;
    }
    GamesConfig missions = GamesConfig::CreateFromJSON(std::string(*text));
    // Levels count from 1 and entries from 0, so level 1 takes entry 0. Zero must be caught by the
    // first test: it would pass the second, and 0 - 1 as size_t would wrap to a huge index.
    if (level_number < 1 || static_cast<std::size_t>(level_number) > missions.gamesConfig.size()) {
        services().log.error("\"" + file + "\" has " + std::to_string(missions.gamesConfig.size()) +
                             " layouts; there is no layout " + std::to_string(level_number));
        return;
    }
    Generate_Layout_From_GameConfig(missions.gamesConfig[static_cast<std::size_t>(level_number) - 1], 0);
}

void GameManager::Clean_Planets() { layout_builder::clean(scene()); }

// --- scenario editor ------------------------------------------------------------------------------------

void GameManager::Insert_New_Planet() {
    std::vector<PlanetConfig> on_field = Generate_Planets_Config_For_Scene();
    // Counted before the new planet exists, so n serves both as its number for the draw and as the
    // basis of its material.
    const auto n = static_cast<std::int32_t>(scene().count_with_tag(GO_Obstacle_Planet::tag));
    // The draw accepts lists with gaps, hence the optionals; here every entry is present.
    std::vector<std::optional<PlanetConfig>> present(on_field.begin(), on_field.end());
    std::optional<PlanetConfig> record = Generate_Random_Planet_Conf(present, n);
    // The draw gives up after a bounded number of tries, so this can happen on a crowded field.
    // The log and the player are both told, and the field stays unchanged.
    if (!record) {
        services().log.warning("No room left on the field for another planet");
        Notice::show(scene(), LocalizationManager::text("No_room_for_planet"));
        return;
    }
    const ObstacleType* planet_type = planet_type_of(*this);
    if (planet_type == nullptr) return;
    const auto m = static_cast<std::int32_t>(planet_type->Materials.size());
    // Materials are used in rotation: with 3 of them and 4 planets on the field, the new one gets
    // 4 % 3 = 1. The m > 0 test avoids a division by zero when there are none.
    Insert_Planet_From_Config(*record, planet_type->Obstacle_Model, m > 0 ? n % m : 0);
}

}  // namespace game
