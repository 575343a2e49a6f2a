/*
 * Keeps the index of the shown option and writes that option's localized text to the child "Text".
 * Change() and ChangeTo() both settle the index first and then call Update_Value(), which for the
 * battlefield-type selector also switches the linked objects.
 */
#include "game/ui/selector.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {

namespace {

constexpr const char* custom_key = "Custom";

}  // namespace

void Selector::on_start() { Update_Value(); }

void Selector::Change(std::int32_t cambio) {
    if (Opcions.empty()) return;
    // With 3 options, stepping -1 from option 0 gives (0 - 1 + 3) % 3 = 2, and +1 from option 2
    // gives 0.
    const auto count = static_cast<std::int32_t>(Opcions.size());
    // The caller's step lies within ±count, so one added count keeps the sum non-negative; a
    // step outside that range is still brought back into the list rather than indexing past it.
    std::int32_t next = (Option_Selected + cambio % count + count) % count;
    Option_Selected = next;
    Update_Value();
}

void Selector::ChangeTo(std::int32_t value) {
    if (value < 0 || static_cast<std::size_t>(value) >= Opcions.size()) {
        services().log.warning("Selector \"" + object().name() + "\" has no option " + std::to_string(value) +
                               "; it keeps option " + std::to_string(Option_Selected));
        return;
    }
    Option_Selected = value;
    Update_Value();
}

void Selector::Update_Value() {
    if (Opcions.empty()) return;
    // No range check is needed while the list keeps its length, as both setters store only valid
    // indices; code that shortens `Opcions` must see to the index too.
    const std::string& key = Opcions[static_cast<std::size_t>(Option_Selected)];
    if (engine::SceneObject* text_object = object().find_child("Text"))
        if (auto* text = text_object->find<engine::Text>()) text->text = LocalizationManager::text(key);
    if (!Type_Selector) return;

    // Compares the key, not the translated text, so the language does not matter.
    if (key == custom_key) {
        if (Deactivate) engine::set_active(Deactivate, false);
        else engine::set_active(Activate, true);
        // Runs on every update that shows "Custom", the one from on_start() included.
        if (engine::SceneObject* holder = scene().find_by_name(names::game_manager))
            if (auto* manager = holder->find<GameManager>()) manager->Update_Scenarios(0);
    } else {
        if (Deactivate) engine::set_active(Deactivate, true);
        else engine::set_active(Activate, false);
    }
}

void Selector::dump_fields(engine::Json& out) const {
    out["Opcions"] = Opcions;
    out["Option_Selected"] = Option_Selected;
    out["Type_Selector"] = Type_Selector;
}

}  // namespace game
