#include "game/battle/battle_pause_control.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"

namespace game {

void BattlePauseControl::on_frame() {
    const engine::Input& input = services().input;
    if (input.key_pressed("escape") || input.went_to_background()) request_pause();
}

void BattlePauseControl::request_pause() {
    engine::SceneObject* holder = scene().find_by_name(names::game_manager);
    auto* gm = holder != nullptr ? holder->find<game::GameManager>() : nullptr;
    if (gm == nullptr) return;
    for (const auto* panel : {&gm->End_Game_Menu, &gm->New_Game_Menu})
        if (engine::SceneObject* o = panel->get(); o != nullptr && o->active_self()) return;
    gm->Update_Pause_Menu();
}

}  // namespace game
