/*
 * Shows or hides the button each frame from the state of the replay desk, the app and the round,
 * and hands the desk its own last replay when the button is pressed.
 */
#include "game/replay/watch_again.hpp"

#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/game_manager.hpp"
#include "game/replay/battle_facts.hpp"
#include "game/replay/replay_desk.hpp"

namespace game::replay {

void WatchAgain::on_frame() {
    engine::SceneObject* button = Button.get();
    GameManager* manager = Game_Manager.get();
    if (button == nullptr || manager == nullptr) return;
    const ReplayDesk* desk = find_desk(scene());
    const AppManager* app = manager->App_Manager.get();
    const bool shown = desk != nullptr && app != nullptr && !desk->playing() && !desk->Last_Replay.empty() &&
                       round_result(*manager, app->Actual_Level).has_value();
    // Only a change calls set_active, so an unchanged frame leaves the object alone.
    if (button->active_self() != shown) button->set_active(shown);
}

void WatchAgain::Watch() {
    // The desk is looked up and checked again, so a call without a saved replay does nothing.
    if (ReplayDesk* desk = find_desk(scene()); desk != nullptr && !desk->Last_Replay.empty())
        (void)desk->watch_file(desk->Last_Replay);
}

}  // namespace game::replay
