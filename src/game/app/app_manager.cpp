#include "game/app/app_manager.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"
#include "platform/platform_services.hpp"

namespace game {

thread_local AppManager* AppManager::instance = nullptr;

namespace {
// The effects' packaged files, in the order they are loaded into the pool.
constexpr const char* file_shoot = "Sounds/laser_06.wav";
constexpr const char* file_button = "Sounds/coin_02.wav";
constexpr const char* file_explosion_ship = "Sounds/explosion_11.wav";
constexpr const char* file_explosion_planet = "Sounds/explosion_05.wav";
constexpr int pool_streams = 16;
}  // namespace

// A copy (a template clone) takes the settings only: readiness, the analytics client and the
// sound pool belong to the live manager that made them.
AppManager::AppManager(const AppManager& other)
    : ComponentOf(other),
      Settings(other.Settings),
      Achivements(other.Achivements),
      Actual_Level(other.Actual_Level),
      Custom_Scenario(other.Custom_Scenario),
      AI_Level(other.AI_Level),
      Fog_Of_War(other.Fog_Of_War),
      Editing_Mode(other.Editing_Mode),
      Use_Temporal_Status(other.Use_Temporal_Status),
      Temporal_Fired_Shots(make_counters((*other.Temporal_Fired_Shots)[0], (*other.Temporal_Fired_Shots)[1])),
      Temporal_Lives_Remaing(make_counters((*other.Temporal_Lives_Remaing)[0], (*other.Temporal_Lives_Remaing)[1])),
      Privacy_Policy_URL(other.Privacy_Policy_URL) {}

AppManager::~AppManager() {
    if (instance == this) instance = nullptr;
    // A completion still to come must not touch this manager; then the client joins its worker.
    if (m_check) m_check->detach();
    m_analytics.reset();
}

void AppManager::on_create() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        // The first manager stays the only one; this one goes at the end of the frame.
        scene().destroy(object());
    }
    if (Created) return;

    // A duplicate does not start a check of its own: it could only report a second app open.
    if (instance == this) {
        preferences.load(services());
        services().text_scale = preferences.values.text_scale();
        // Analytics turned off on the settings screen is the same as --no-analytics for the run.
        if (!preferences.values.Analytics) services().launch.no_analytics = true;
        m_analytics = platform::make_analytics_client(services());
        // Switched off by the player: nothing to check, nothing for the start-up to wait for.
        if (analytics_off())
            services().log.info("Analytics is off for this run (--no-analytics): no events are recorded");
        else
            m_check = AnalyticsCheck::start(*m_analytics, Firebase_App, Firebase_Ready);
    }
    scene().keep_across_loads(object());
    Created = true;

    m_sound_pool = platform::make_sound_pool(services());
    m_sound_pool->create(pool_streams);
    Android_Sound_Shoot = m_sound_pool->load(file_shoot);
    Android_Sound_Button = m_sound_pool->load(file_button);
    Android_Sound_Explosion_Ship = m_sound_pool->load(file_explosion_ship);
    Android_Sound_Explosion_Planet = m_sound_pool->load(file_explosion_planet);

    Audio_Source = object().find<engine::SoundSource>();
    if (Audio_Source) Audio_Source->loop = true;
    else services().log.warning("App_Manager has no sound source: effects and music stay silent");

    engine::SceneObject* holder = scene().find_by_name(names::app_manager);
    if (GameObjectsAllocator* catalogue = holder ? holder->find<GameObjectsAllocator>() : nullptr) {
        Sound_Shoot = catalogue->Sound_Shoot;
        Sound_Button = catalogue->Sound_Button;
        Sound_Explosion_Ship = catalogue->Sound_Explosion_Ship;
        Sound_Explosion_Planet = catalogue->Sound_Explosion_Planet;
        Music_Menu = catalogue->Music_Menu;
        Music_Battle = catalogue->Music_Battle;
    } else {
        services().log.warning("No catalogue on App_Manager: effects and music stay silent");
    }

    services().device->set_orientation(engine::Orientation::landscape_left);
    Load_Settings();
    Load_Achivements();
    tell_if_not_saving();
    isReady = true;
    write_analytics_diagnostics();
}

void AppManager::on_start() {
    engine::SceneObject* holder = scene().find_by_name(names::game_manager);
    Game_Manager = holder ? holder->find<GameManager>() : nullptr;
    write_analytics_diagnostics();
}

void AppManager::on_frame() {
    show_pending_notice();
    write_analytics_diagnostics();
}

void AppManager::on_quit() {
    // A duplicate that has not gone yet must not overwrite the profile of the registered one.
    if (instance != this) return;
    Store_Achivements();
    Store_Settings();
    if (m_sound_pool) {
        m_sound_pool->unload(Android_Sound_Shoot);
        m_sound_pool->unload(Android_Sound_Button);
        m_sound_pool->unload(Android_Sound_Explosion_Ship);
        m_sound_pool->unload(Android_Sound_Explosion_Planet);
        m_sound_pool->release();
    }
    write_analytics_diagnostics();
}

bool AppManager::wait_for_analytics(std::chrono::milliseconds timeout) {
    if (!m_check) return false;
    bool done = m_check->wait(timeout);
    write_analytics_diagnostics();
    return done;
}

bool AppManager::analytics_check_failed() const { return m_check && m_check->failed(); }

bool AppManager::analytics_off() const { return services().launch.no_analytics; }

void AppManager::write_analytics_diagnostics() {
    engine::Log& log = services().log;
    if (m_check)
        for (const AnalyticsCheck::LogLine& line : m_check->take_log_lines())
            line.error ? log.error(line.text) : log.info(line.text);
    if (m_analytics)
        for (const std::string& problem : m_analytics->take_diagnostics()) log.warning(problem);
}

void AppManager::OpenPrivacyPolicy() { services().device->open_url(Privacy_Policy_URL); }

void AppManager::dump_fields(engine::Json& out) const {
    out["Settings"] = Settings;
    out["Achivements"] = Achivements;
    out["Actual_Level"] = Actual_Level;
    out["Custom_Scenario"] = Custom_Scenario;
    out["AI_Level"] = AI_Level;
    out["Fog_Of_War"] = Fog_Of_War;
    out["Editing_Mode"] = Editing_Mode;
    out["Use_Temporal_Status"] = Use_Temporal_Status;
    out["Temporal_Fired_Shots"] = *Temporal_Fired_Shots;
    out["Temporal_Lives_Remaing"] = *Temporal_Lives_Remaing;
    out["isReady"] = isReady;
    const bool ready = Firebase_Ready.load(std::memory_order_acquire);
    // The handle is only read once the flag says it has been stored.
    out["Firebase_App"] = ready && Firebase_App != nullptr ? Firebase_App->name : std::string();
    out["Firebase_Ready"] = ready;
    out["Privacy_Policy_URL"] = Privacy_Policy_URL;
}

void ApplicationManager::Quit() { services().device->quit(); }

}  // namespace game
