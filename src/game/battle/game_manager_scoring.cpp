// Placeholder bodies: Turns, lives and the score display.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::Set_Turn() {}
void GameManager::Change_Turn() {}
void GameManager::Update_Scoring() {}
void GameManager::Generate_Live(engine::SceneObject&, std::int32_t) {}
void GameManager::Spawn_Power_Up(std::int32_t) {}

}  // namespace game
