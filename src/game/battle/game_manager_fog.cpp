/*
 * Re-initialises the fog on the main camera when fog is enabled here, after setting its wait time
 * half a second past the present clock time.
 */
#include "engine/runtime/services.hpp"
#include "game/battle/game_manager.hpp"
#include "game/fog/fog_of_war_manager.hpp"

namespace game {

void GameManager::Reset_Fog_Of_War() {
    if (!Fog_Of_War) return;
    engine::SceneObject* camera = scene().find_by_name("Main Camera");
    FogOfWarManager* fog = camera != nullptr ? camera->find<FogOfWarManager>() : nullptr;
    if (fog == nullptr) return;
    fog->WaitTillTime = services().clock.time() + 0.5f;
    fog->Initialize();
}

}  // namespace game
