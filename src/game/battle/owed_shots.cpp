/*
 * Rebuilds the owed-shots text every frame from the counters on the player's ship, found by its
 * tag. Nothing is cached, so the text empties by itself when the counters reach zero or the ship
 * is not found.
 */
#include "game/battle/owed_shots.hpp"

#include <string>

#include "engine/json/json.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {

namespace {

// Fills in the first "{0}" only: "Double ×{0}" with 2 becomes "Double ×2". A text without the mark
// is returned unchanged.
std::string counted(const char* key, std::int32_t count) {
    std::string text = LocalizationManager::text(key);
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(count));
    return text;
}

}  // namespace

void OwedShots::on_frame() {
    auto* text = object().find<engine::Text>();
    if (text == nullptr) return;
    engine::SceneObject* ship = scene().find_by_tag("Spaceship_Playable_" + std::to_string(Player));
    const auto* playable = ship != nullptr ? ship->find<GO_Spaceship_Playable>() : nullptr;
    std::string owed;
    if (playable != nullptr && playable->Double_Bullet > 0) owed = counted("Owed_double", playable->Double_Bullet);
    // The gap is added only when a double-shot part precedes it.
    if (playable != nullptr && playable->No_Trace > 0)
        owed += (owed.empty() ? "" : "   ") + counted("Owed_no_trace", playable->No_Trace);
    text->text = owed;
}

void OwedShots::dump_fields(engine::Json& out) const { out["Player"] = Player; }

}  // namespace game
