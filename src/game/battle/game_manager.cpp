// Placeholder bodies: Scene set-up for the current mode, enabling, pausing, restarting and cleaning the field.
#include "game/battle/game_manager.hpp"

namespace game {

void GameManager::on_start() {}
void GameManager::on_frame() {}
void GameManager::dump_fields(engine::Json&) const {}
void GameManager::Enable_Game() {}
void GameManager::Pause_Game() {}
void GameManager::Reset_Scene() {}
void GameManager::Generate_New_Scene() {}
void GameManager::Generate_Spaceship_Playable(std::int32_t) {}
void GameManager::Generate_Spaceship_AI() {}
void GameManager::Clean_Bullets() {}
void GameManager::Clean_Traces() {}
void GameManager::Clean_Power_Ups() {}
void GameManager::Clean_Spaceship() {}
void GameManager::Clean_Scene() {}

}  // namespace game
