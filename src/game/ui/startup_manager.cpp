/*
 * Polls from the start step and from each frame until everything the game needs is ready, then
 * loads the saved data and leaves for the next scene. test_once is the gate: a condition that
 * fails returns, and the next frame tries again from the top. The analytics wait keeps its
 * progress in members between those calls.
 */
#include "game/ui/startup_manager.hpp"

#include <chrono>
#include <string>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/launch_options.hpp"
#include "game/replay/replay_desk.hpp"
#include "game/ui/localization_manager.hpp"

namespace game {

void StartupManager::on_start() { test_once(); }

void StartupManager::on_frame() { test_once(); }

void StartupManager::test_once() {
    // The start step and the frame step of the first frame share one test.
    const std::uint64_t frame = services().clock.frame();
    // A second test in the same frame would also count that frame twice in m_analytics_frames.
    if (m_finished || frame == m_tested_frame) return;
    m_tested_frame = frame;

    LocalizationManager* texts = LocalizationManager::instance;
    if (texts == nullptr || !texts->GetIsReady()) return;
    AppManager* app = AppManager::instance;
    if (app == nullptr || !app->GetIsReady()) return;
    // This comes last because it uses AppManager::instance unchecked and may block the thread,
    // which should happen only once the rest is ready.
    if (!analytics_settled()) return;

    app->Load_Settings();
    app->Load_Achivements();
    open_next_scene();
    m_finished = true;
}

bool StartupManager::analytics_settled() {
    AppManager& app = *AppManager::instance;
    if (app.analytics_off() || app.Firebase_Ready) return true;
    if (app.analytics_check_failed()) return true;  // reported unavailable: nothing to wait for
    if (!m_waited_for_analytics) {
        // Set before waiting, so that the blocking wait happens at most once; later calls only
        // count frames.
        m_waited_for_analytics = true;
        app.wait_for_analytics(std::chrono::milliseconds(analytics_wait_ms));
        if (app.Firebase_Ready || app.analytics_check_failed()) return true;
    }
    // With the limit at 120, 120 calls return false and the 121st gives up; a limit of 0 gives up
    // right after the blocking wait.
    if (m_analytics_frames >= analytics_wait_frames) {
        services().log.warning("The analytics client was not ready after " + std::to_string(analytics_wait_frames) +
                               " frames; starting without it (its events are skipped until it is)");
        return true;
    }
    ++m_analytics_frames;
    return false;
}

void StartupManager::open_next_scene() {
    AppManager& app = *AppManager::instance;
    const engine::LaunchSettings& launch = services().launch;
    const LaunchMode mode = read_launch_mode(launch.game_options);
    std::string next = main_menu;
    // A replay asked for plays at once; one that cannot be played leaves the main menu open.
    if (mode.replay)
        if (replay::ReplayDesk* desk = replay::find_desk(scene()); desk != nullptr && desk->watch_file(*mode.replay))
            return;
    // The level, AI level, scenario and fog options count only alongside a named scene; without
    // one they change nothing here.
    if (launch.scene) {
        if (mode.level) app.Actual_Level = *mode.level;
        if (mode.ai_level) app.AI_Level = *mode.ai_level;
        if (mode.scenario) app.Custom_Scenario = *mode.scenario;
        if (mode.dark) app.Fog_Of_War = true;
        if (services().scenes.find(*launch.scene) != nullptr)
            next = *launch.scene;
        else
            services().log.error("No scene named \"" + *launch.scene + "\"; opening \"" + next + "\" instead");
    }
    scene().load(next);
}

void StartupManager::dump_fields(engine::Json& out) const {
    out["analytics_wait_frames"] = analytics_wait_frames;
    out["finished"] = m_finished;
}

}  // namespace game
