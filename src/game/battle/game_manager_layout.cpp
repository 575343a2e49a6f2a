// Placeholder bodies: Scenario files, layout generation and the scenario editor's list.
#include "game/battle/game_manager.hpp"

namespace game {

GamesConfig GameManager::Read_Scenarios() { return {}; }
std::vector<PlanetConfig> GameManager::Generate_Planets_Config_For_Scene() { return {}; }
void GameManager::Save_Scenarios() {}
void GameManager::Remove_Scenario(std::int32_t) {}
void GameManager::Copy_Scenario(std::int32_t) {}
std::optional<PlanetConfig> GameManager::Generate_Random_Planet_Conf(const std::vector<std::optional<PlanetConfig>>&, std::int32_t) { return std::nullopt; }
void GameManager::Generate_Layout_Random() {}
void GameManager::Generate_Layout_From_GameConfig(const GameConfig&, std::int32_t) {}
void GameManager::Insert_Planet_From_Config(const PlanetConfig&, const engine::ObjectTemplate&, std::int32_t) {}
void GameManager::Generate_Layout_Number(std::int32_t, const std::string&) {}
void GameManager::Clean_Planets() {}
void GameManager::Insert_New_Planet() {}
void GameManager::Update_Scenarios(std::int32_t) {}

}  // namespace game
