// Placeholder bodies: Closing the fog again after a restart.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::Reset_Fog_Of_War() {}

}  // namespace game
