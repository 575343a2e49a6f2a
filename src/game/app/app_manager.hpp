#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/app/analytics_check.hpp"
#include "game/app/player_counters.hpp"
#include "game/app/player_preferences.hpp"
#include "game/app/profile.hpp"
#include "platform/analytics_client.hpp"
#include "platform/native_sound_pool.hpp"

namespace game {

class GameManager;

/// The one application-wide manager, on the scene object "App_Manager", which survives every
/// scene load. Holds the profile, the current mode and the two-player carry-over, and routes
/// sound effects and music.
class AppManager final : public engine::ComponentOf<AppManager> {
public:
    /// The registered instance of this thread's game; cleared when it goes. One per thread, so
    /// that a game run on a worker thread (the shot solver's) keeps a manager of its own.
    static thread_local AppManager* instance;

    game::Settings Settings;
    game::Achivements Achivements;
    std::int32_t Actual_Level = 0;
    std::int32_t Custom_Scenario = 0;
    std::int32_t AI_Level = 0;
    bool Fog_Of_War = false;
    bool Editing_Mode = false;
    bool Use_Temporal_Status = false;
    PlayerCounters Temporal_Fired_Shots = make_counters(0, 0);
    PlayerCounters Temporal_Lives_Remaing = make_counters(3, 3);
    bool isReady = false;
    /// Stored before Firebase_Ready is set; read only after it reads true.
    platform::AnalyticsApp* Firebase_App = nullptr;
    /// Set once, possibly from the analytics client's worker thread.
    std::atomic<bool> Firebase_Ready{false};

    /// The player's preferences, read at the creation step.
    PlayerPreferencesStore preferences;

    /// The maker's privacy-policy page, opened in the system browser.
    std::string Privacy_Policy_URL = "https://gravity-duel.example.org/privacy";

    AppManager() = default;
    AppManager(const AppManager& other);
    ~AppManager() override;

    void on_create() override;
    void on_start() override;
    /// Does no game work; writes to the log what the analytics check reported meanwhile.
    void on_frame() override;
    void on_quit() override;
    void dump_fields(engine::Json& out) const override;

    void Play_Shoot();
    void Play_Button();
    void Play_Explosion_Ship();
    void Play_Explosion_Planet();
    void Play_Music_Menu();
    void Play_Music_Battle();
    void stopMusic();
    /// Puts the chosen volumes to work without saving them: the music playing goes on at its
    /// new volume (and starts when it was silent); the effects use theirs from the next sound.
    void apply_volumes();
    /// Saves the preferences and puts them to work at once: the volumes (as apply_volumes()), the language (every text on the screen changes), the
    /// analytics switch (off at once; on from the next start when this run started with it off).
    void apply_preferences();
    void OpenPrivacyPolicy();
    bool GetIsReady() const { return isReady; }

    void Load_Settings();
    void Load_Achivements();
    void Check_Settings();
    void Store_Achivements();
    /// Tells the player that progress could not be saved to `file` (whoever failed has logged
    /// why), at most once per file and scene, on the next scene when this one is closing; the
    /// game goes on. Silent when saving was stopped at start-up: that was told already.
    void report_save_failure(const std::string& file);

    /// The analytics client this manager started (absent until the creation step, and on a
    /// duplicate manager).
    platform::AnalyticsClient* analytics() const { return m_analytics.get(); }
    /// Blocks for at most `timeout` until the analytics dependency check has completed, either
    /// way; true once it has. Returns at once when no check is running.
    bool wait_for_analytics(std::chrono::milliseconds timeout);
    /// The dependency check has completed without the client becoming available.
    bool analytics_check_failed() const;
    /// The player switched analytics off for this run: no check is made and nothing reported.
    bool analytics_off() const;

    /// The profile files, joined to the persistent data folder.
    static constexpr const char* settings_file = "/Player_Settings.json";
    static constexpr const char* achievements_file = "/Player_Achivements.json";

private:
    void Store_Settings();
    void play_effect(std::int32_t android_sound, const engine::SoundClip& clip, float volume_scale);
    void play_music(const engine::SoundClip& clip);
    const engine::SoundClip* m_music = nullptr;  // the music playing now (one of this manager's), if any
    std::int32_t m_music_volume = 100;           // the music volume it plays at
    bool m_music_sounding = false;               // it was started above silence
    void write_analytics_diagnostics();

    engine::Ref<engine::SoundSource> Audio_Source;
    engine::SoundClip Sound_Shoot;
    engine::SoundClip Sound_Button;
    engine::SoundClip Sound_Explosion_Ship;
    engine::SoundClip Sound_Explosion_Planet;
    engine::SoundClip Music_Menu;
    engine::SoundClip Music_Battle;
    std::int32_t Android_Sound_Shoot = 0;
    std::int32_t Android_Sound_Button = 0;
    std::int32_t Android_Sound_Explosion_Ship = 0;
    std::int32_t Android_Sound_Explosion_Planet = 0;
    bool Created = false;
    void tell(const char* text_key);
    void show_pending_notice();
    /// Once at start-up: the game plays without saving (unusable data folder, or another copy).
    void tell_if_not_saving();

    // Profile files holding damage that could not be kept aside: never written over.
    bool m_keep_settings_file = false;
    bool m_keep_achievements_file = false;
    std::uint64_t m_scene_loads = 0;
    std::vector<std::string> m_told_files;  // failed saves told on the scene of m_scene_loads
    std::string m_pending_notice;          // text key of a notice still to show
    engine::Ref<GameManager> Game_Manager;

    std::shared_ptr<platform::AnalyticsClient> m_analytics;
    std::shared_ptr<AnalyticsCheck> m_check;
    std::shared_ptr<platform::NativeSoundPool> m_sound_pool;
};

/// Ends the application; scene buttons call it.
class ApplicationManager final : public engine::ComponentOf<ApplicationManager> {
public:
    void Quit();
};

}  // namespace game
