/*
 * Answers a press on a button that is not interactable with a short notice; an interactable button
 * is left to do its own work.
 */
#include "game/ui/locked_mission_hint.hpp"

#include <string>

#include "engine/json/json.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/notice.hpp"

namespace game {

void LockedMissionHint::on_pointer(engine::PointerEvent event) {
    if (event != engine::PointerEvent::down) return;
    const auto* button = object().find<engine::Button>();
    if (button == nullptr || button->interactable) return;
    std::string text = LocalizationManager::text("Unlock_hint");
    // For mission 5, "{0}" becomes "4"; a text without the placeholder is shown unchanged.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(Mission - 1));
    Notice::show(scene(), text);
}

void LockedMissionHint::dump_fields(engine::Json& out) const { out["Mission"] = Mission; }

}  // namespace game
