// Placeholder bodies until the application core lands.
#include "game/app/app_manager.hpp"

#include "game/battle/game_manager.hpp"

namespace game {
AppManager* AppManager::instance = nullptr;
AppManager::AppManager(const AppManager& other) : ComponentOf(other) {}
AppManager::~AppManager() {
    if (instance == this) instance = nullptr;
}
void AppManager::on_create() {}
void AppManager::on_start() {}
void AppManager::on_quit() {}
void AppManager::dump_fields(engine::Json&) const {}
void AppManager::Play_Shoot() {}
void AppManager::Play_Button() {}
void AppManager::Play_Explosion_Ship() {}
void AppManager::Play_Explosion_Planet() {}
void AppManager::Play_Music_Menu() {}
void AppManager::Play_Music_Battle() {}
void AppManager::stopMusic() {}
void AppManager::OpenPrivacyPolicy() {}
void AppManager::Load_Settings() {}
void AppManager::Load_Achivements() {}
void AppManager::Check_Settings() {}
void AppManager::Store_Achivements() {}
void AppManager::Store_Settings() {}
void AppManager::play_effect(std::int32_t, const engine::SoundClip&, float) {}
void ApplicationManager::Quit() {}
}  // namespace game
