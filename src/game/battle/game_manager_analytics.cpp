// Placeholder bodies: Scene-start, match-end and click reports.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::Firebase_New_Scene() {}
void GameManager::Firebase_End_Of_Scene(bool, std::int32_t) {}
void GameManager::Firebase_Click(const std::string&) {}

}  // namespace game
