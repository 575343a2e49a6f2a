#include "game/battle/battle_pause_control.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"

namespace game {

void BattlePauseControl::on_frame() {
    const engine::Input& input = services().input;
    // Out of sight, a round under way pauses as a phone's app does; it never resumes by itself.
    if (input.went_to_background()) {
        request_pause();
        return;
    }
    if (!input.key_pressed("escape")) return;
    if (!resume_from_pause()) request_pause();
}

bool BattlePauseControl::resume_from_pause() {
    engine::SceneObject* holder = scene().find_by_name(names::game_manager);
    auto* gm = holder != nullptr ? holder->find<GameManager>() : nullptr;
    engine::SceneObject* panel = gm != nullptr ? gm->End_Game_Menu.get() : nullptr;
    if (panel == nullptr || !panel->active_self()) return false;
    // The panel is the pause panel exactly when its "Resume" takes the pointer; at the end of a
    // round Escape leaves it up.
    engine::SceneObject* resume = panel->find_child("Ventana/Buttons/Button_1");
    auto* button = resume != nullptr ? resume->find<engine::Button>() : nullptr;
    if (button != nullptr && button->interactable) button->click();
    return true;
}

void BattlePauseControl::request_pause() {
    engine::SceneObject* holder = scene().find_by_name(names::game_manager);
    auto* gm = holder != nullptr ? holder->find<GameManager>() : nullptr;
    if (gm == nullptr) return;
    for (const auto* panel : {&gm->End_Game_Menu, &gm->New_Game_Menu})
        if (engine::SceneObject* o = panel->get(); o != nullptr && o->active_self()) return;
    gm->Update_Pause_Menu();
}

}  // namespace game
