#include "engine/widgets/escape_back.hpp"

#include "engine/runtime/services.hpp"

namespace content {

void EscapeBack::add(engine::SceneObject& button) { add(button, button); }

void EscapeBack::add(engine::SceneObject& shown, engine::SceneObject& button) {
    exits.push_back(Exit{engine::Ref<engine::SceneObject>(shown), engine::Ref<engine::Button>(button.find<engine::Button>())});
}

void EscapeBack::on_frame() {
    if (!services().input.key_pressed("escape")) return;
    for (const Exit& exit : exits) {
        engine::SceneObject* shown = exit.shown.get();
        engine::Button* button = exit.button.get();
        if (shown == nullptr || button == nullptr || !shown->active_in_hierarchy() || !button->interactable) continue;
        button->click();
        return;
    }
}

}  // namespace content
