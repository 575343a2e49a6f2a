/*
 * Decides, frame by frame, what Escape and a loss of sight do in a battle, and swaps the pause
 * panel with the settings screen. It stores no state of its own: which panels are active and
 * whether "Resume" can be clicked tell it where the player is. GameManager is looked up through
 * the scene when needed, and without one the requests do nothing.
 */
#include "game/battle/battle_pause_control.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"

namespace game {

void BattlePauseControl::on_frame() {
    if (engine::SceneObject* button = Settings_Button.get()) {
        // The same panel serves the pause and the end of a round; only a clickable "Resume" tells
        // them apart.
        const engine::Button* resume = resume_button();
        const bool shown = resume != nullptr && resume->interactable;
        if (button->active_self() != shown) button->set_active(shown);
    }
    const engine::Input& input = services().input;
    // Out of sight, a round under way pauses as a phone's app does; it never resumes by itself.
    if (input.went_to_background()) {
        // Returning here leaves an Escape of the same frame unread, so it cannot undo the pause
        // just asked for.
        request_pause();
        return;
    }
    if (!input.key_pressed("escape")) return;
    // The settings screen is tested first: while it is up the pause panel is hidden, and
    // resume_from_pause() would find nothing to resume.
    if (settings_open()) close_settings();
    else if (!resume_from_pause()) request_pause();
}

engine::SceneObject* BattlePauseControl::panel() {
    engine::SceneObject* holder = scene().find_by_name(names::game_manager);
    auto* gm = holder != nullptr ? holder->find<GameManager>() : nullptr;
    return gm != nullptr ? gm->End_Game_Menu.get() : nullptr;
}

engine::Button* BattlePauseControl::resume_button() {
    engine::SceneObject* shown = panel();
    if (shown == nullptr || !shown->active_self()) return nullptr;
    engine::SceneObject* resume = shown->find_child("Ventana/Buttons/Button_1");
    return resume != nullptr ? resume->find<engine::Button>() : nullptr;
}

bool BattlePauseControl::resume_from_pause() {
    engine::SceneObject* shown = panel();
    if (shown == nullptr || !shown->active_self()) return false;
    // At the end of a round Escape leaves the panel up.
    engine::Button* button = resume_button();
    if (button != nullptr && button->interactable) button->click();
    // True even when nothing was clicked, so that on_frame() does not go on to request a pause at
    // the end of a round.
    return true;
}

bool BattlePauseControl::settings_open() const {
    const engine::SceneObject* screen = Settings_Screen.get();
    return screen != nullptr && screen->active_self();
}

void BattlePauseControl::request_pause() {
    if (settings_open()) return;
    engine::SceneObject* holder = scene().find_by_name(names::game_manager);
    auto* gm = holder != nullptr ? holder->find<GameManager>() : nullptr;
    if (gm == nullptr) return;
    // Either panel being up stops the request, so going to the background twice does not call
    // Update_Pause_Menu() on a panel already shown.
    for (const auto* panel : {&gm->End_Game_Menu, &gm->New_Game_Menu})
        if (engine::SceneObject* o = panel->get(); o != nullptr && o->active_self()) return;
    gm->Update_Pause_Menu();
}

void BattlePauseControl::open_settings() {
    engine::SceneObject* screen = Settings_Screen.get();
    engine::SceneObject* pause = panel();
    // Both are needed before either changes; hiding the panel without a screen to show would leave
    // the player with neither.
    if (screen == nullptr || pause == nullptr) return;
    pause->set_active(false);
    screen->set_active(true);
}

void BattlePauseControl::close_settings() {
    engine::SceneObject* screen = Settings_Screen.get();
    // Without this test a stray call would bring up the pause panel in a running battle.
    if (screen == nullptr || !screen->active_self()) return;
    screen->set_active(false);
    if (engine::SceneObject* pause = panel()) pause->set_active(true);
}

}  // namespace game
