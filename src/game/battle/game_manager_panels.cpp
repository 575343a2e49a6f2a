// Placeholder bodies: The end-of-match and pause panels.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::Update_End_Game_Menu(engine::SceneObject&) {}
void GameManager::Update_Pause_Menu() {}
void GameManager::Change_Object_Status(engine::SceneObject&) {}

}  // namespace game
