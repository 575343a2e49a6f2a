/*
 * Gives every handler an empty body, so calling one changes no state, `Locker` included.
 */
#include "game/ui/menu_manager.hpp"

namespace game {

void MenuManager::on_start() {}
void MenuManager::on_frame() {}
void MenuManager::Button_Sound() {}
void MenuManager::Set_Active_Missions() {}
void MenuManager::Change_Model() {}
void MenuManager::Change_Ship_Color() {}
void MenuManager::Open_Level() {}
void MenuManager::Quit() {}

}  // namespace game
