// Placeholder bodies: Moving between scenes and modes.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::Open_Main_Menu() {}
void GameManager::Open_Level(std::int32_t) {}
void GameManager::Open_Training(std::int32_t) {}
void GameManager::Open_Tutorial() {}
void GameManager::Open_Creator(std::int32_t) {}
void GameManager::Open_Next_Level() {}
void GameManager::Open_PrivacyPolicyURL() {}
void GameManager::Quit_Game() {}
void GameManager::Button_Sound() {}

}  // namespace game
