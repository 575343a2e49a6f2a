// Scene-start, match-end and click reports. The events themselves are built in
// game/analytics; here they are only gated on the client's readiness and sent.
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/analytics/analytics_events.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/game_manager.hpp"
#include "game/replay/battle_tape.hpp"

namespace game {

namespace {

// The manager whose client may be used now, or nothing: before the client is ready every
// report is dropped, and nothing is kept for later. A replay playing back is no battle of the
// player's, so nothing of it is reported either.
AppManager* ready_manager(const engine::Ref<AppManager>& known, const engine::Scene& scene) {
    if (replay::watching(scene)) return nullptr;
    AppManager* app = known ? known.get() : AppManager::instance;
    if (app == nullptr || !app->Firebase_Ready.load(std::memory_order_acquire) || app->analytics() == nullptr)
        return nullptr;
    return app;
}

}  // namespace

void GameManager::Firebase_New_Scene() {
    AppManager* app = ready_manager(App_Manager, scene());
    if (app == nullptr) return;
    services().log.info("Firebase_New_Scene");
    send_events(*app->analytics(), scene_start_events(scene().active_name(), app->Actual_Level));
}

void GameManager::Firebase_End_Of_Scene(bool result, std::int32_t score) {
    AppManager* app = ready_manager(App_Manager, scene());
    if (app == nullptr) return;
    services().log.info("Firebase_End_Of_Scene");
    send_events(*app->analytics(), match_end_events(scene().active_name(), app->Actual_Level, result, score));
}

void GameManager::Firebase_Click(const std::string& value) {
    AppManager* app = ready_manager(App_Manager, scene());
    if (app == nullptr) return;
    send_events(*app->analytics(), click_events(scene().active_name(), app->Actual_Level, value));
}

}  // namespace game
