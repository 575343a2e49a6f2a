#pragma once

#include <cstdint>

namespace game {

class GameManager;

/// The creator list's "Share": puts the share code of the scenario that slot `numero` shows on
/// the device's clipboard and says so in a notice.
void share_scenario_at_slot(GameManager& manager, std::int32_t numero);

/// The creator list's "Import": adds the scenario of the code on the clipboard to the saved
/// ones and shows the list again, or says in a notice why the code cannot be read.
void import_scenario_from_clipboard(GameManager& manager);

}  // namespace game
