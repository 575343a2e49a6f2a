/*
 * Chooses between recording a battle and playing one back. battle_starting() adds either a
 * ReplayPlayer or a BattleRecorder to the manager's object, and the later calls tell which it was
 * by looking for that component. So battle_starting() has to run before scenarios_for_battle() and
 * battle_built(); with neither component present battle_built() does nothing.
 */
#include "game/replay/battle_tape.hpp"

#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/game_manager.hpp"
#include "game/replay/battle_recorder.hpp"
#include "game/replay/replay_desk.hpp"
#include "game/replay/replay_player.hpp"

namespace game::replay {

namespace {

// Missions, training and two players; not the tutorial, the creator or the menus.
bool is_battle(const GameManager& manager, const AppManager& app) {
    const std::int32_t mode = app.Actual_Level;
    return (mode >= 1 || mode == -1 || mode == -2) && manager.scene().active_name() == ReplayDesk::battle_scene;
}

}  // namespace

void battle_starting(GameManager& manager) {
    AppManager* app = manager.App_Manager.get();
    ReplayDesk* desk = find_desk(manager.scene());
    if (app == nullptr || desk == nullptr || !is_battle(manager, *app)) return;
    // Asked only after the battle check, so another scene cannot use up the replay. Taking it
    // empties the desk, so it plays once.
    if (std::optional<Replay> pending = desk->take_pending()) {
        manager.object().add<ReplayPlayer>().begin(std::move(*pending), *app);
        return;
    }
    manager.object().add<BattleRecorder>().begin(*app, manager);
}

void battle_built(GameManager& manager) {
    if (auto* player = manager.object().find<ReplayPlayer>()) player->built(manager);
    else if (auto* recorder = manager.object().find<BattleRecorder>()) recorder->built(manager);
}

GamesConfig scenarios_for_battle(GameManager& manager) {
    if (auto* player = manager.object().find<ReplayPlayer>()) {
        GamesConfig games;
        // Without a recorded layout the list stays empty; the player's own scenarios are not read
        // in its place.
        if (player->replay().scenario_layout) games.gamesConfig.push_back(*player->replay().scenario_layout);
        return games;
    }
    return manager.Read_Scenarios();
}

bool watching(const engine::Scene& scene) {
    const ReplayDesk* desk = find_desk(scene);
    return desk != nullptr && desk->playing();
}

}  // namespace game::replay
