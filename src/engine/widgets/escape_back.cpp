/*
 * Turns an Escape press into a click on the first usable exit, in the order added.
 */
#include "engine/widgets/escape_back.hpp"

#include "engine/runtime/services.hpp"

namespace engine {

void EscapeBack::add(SceneObject& button) { add(button, button); }

void EscapeBack::add(SceneObject& shown, SceneObject& button) {
    exits.push_back(Exit{Ref<SceneObject>(shown), Ref<Button>(button.find<Button>())});
}

void EscapeBack::on_frame() {
    if (!services().input.key_pressed("escape")) return;
    for (const Exit& exit : exits) {
        SceneObject* shown = exit.shown.get();
        Button* button = exit.button.get();
        if (shown == nullptr || button == nullptr || !shown->active_in_hierarchy() || !button->interactable) continue;
        button->click();
        // Returning right after the click means exits is not read again, even if the button's
        // action changed it.
        return;
    }
}

}  // namespace engine
