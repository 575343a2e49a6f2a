// Placeholder bodies: Option selectors, new-game set-up, the ship showcase, the colour picker and the missions menu.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::Play_New_Game() {}
void GameManager::Set_Difficulty(std::int32_t) {}
void GameManager::Set_Dark_battle(bool) {}
void GameManager::Update_Menu_Options() {}
void GameManager::Update_Spaceship_Showcase() {}
void GameManager::Update_2Players_Menu() {}
void GameManager::Set_Next_Spaceship_Class(std::int32_t) {}
void GameManager::Set_Spaceship_Color(std::int32_t) {}
void GameManager::Update_Picker(engine::SceneObject&) {}
void GameManager::Update_Missions_Menu() {}

}  // namespace game
