/*
 * Carries scenarios through the device clipboard as share codes: one function encodes a saved
 * scenario, the other imports one, and both report with a notice.
 */
#include "game/battle/scenario_sharing.hpp"

#include <optional>
#include <string>

#include "engine/runtime/services.hpp"
#include "game/battle/game_manager.hpp"
#include "game/layout/scenario_import.hpp"
#include "game/layout/scenario_list.hpp"
#include "game/layout/share_code.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/notice.hpp"

namespace game {

void share_scenario_at_slot(GameManager& manager, std::int32_t numero) {
    GamesConfig games = manager.Read_Scenarios();
    // Translates the slot into an index among the saved scenarios, counted from
    // First_Custom_Scenario. It is empty when nothing is saved, so the index is read only after
    // the check.
    std::optional<SlotTarget> target = slot_target(manager.First_Custom_Scenario, numero, games.gamesConfig.size());
    if (!target) {
        manager.services().log.warning("Share: there are no saved scenarios");
        return;
    }
    manager.services().device->set_clipboard_text(share_code::encode(games.gamesConfig[target->index]));
    Notice::show(manager.scene(), LocalizationManager::text("Share_copied"));
}

void import_scenario_from_clipboard(GameManager& manager) {
    engine::Services& services = manager.services();
    engine::Result<std::size_t> added = import_scenario(services.storage, services.log, services.device->clipboard_text());
    if (!added) {
        Notice::show(manager.scene(), LocalizationManager::text("Import_failed") + " " + added.error(), 6.0f);
        return;
    }
    Notice::show(manager.scene(), LocalizationManager::text("Import_done"));
    // Reached only after a successful import; a failed one leaves the list as it was.
    manager.Update_Scenarios(0);
}

}  // namespace game
