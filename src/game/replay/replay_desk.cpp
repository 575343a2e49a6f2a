/*
 * Holds a replay between the request to watch it and the battle that plays it, and lends the
 * application the replay's mode meanwhile. watch() saves the player's mode, overwrites it, stores
 * the replay as pending and loads the battle scene; the starting battle collects it with
 * take_pending(); leave() restores the mode and loads another scene. Dropped files come in through
 * watch_file(), which reaches watch() only with a readable replay.
 */
#include "game/replay/replay_desk.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/notice.hpp"

namespace game::replay {

ReplayDesk* find_desk(const engine::Scene& scene) {
    engine::SceneObject* holder = scene.find_by_name("App_Manager");
    return holder != nullptr ? holder->find<ReplayDesk>() : nullptr;
}

void ReplayDesk::watch(Replay replay) {
    AppManager* app = object().find<AppManager>();
    if (app == nullptr) return;
    // Watching one replay after another keeps the mode of before the first.
    if (!m_saved)
        m_saved = SavedMode{app->Actual_Level,        app->AI_Level,
                            app->Custom_Scenario,     app->Fog_Of_War,
                            app->Use_Temporal_Status, app->Temporal_Fired_Shots,
                            app->Temporal_Lives_Remaing};
    app->Actual_Level = replay.mode;
    app->AI_Level = replay.ai_level;
    // The battle reads a recorded scenario as the one and only saved one (see scenarios_for_battle).
    app->Custom_Scenario = replay.scenario_layout ? 0 : -1;
    app->Fog_Of_War = replay.dark;
    // Both pairs are needed, since the branch below reads both; with one absent the temporal
    // counters stay as they were.
    app->Use_Temporal_Status = replay.carried_shots.has_value() && replay.carried_lives.has_value();
    if (app->Use_Temporal_Status) {
        app->Temporal_Fired_Shots = make_counters((*replay.carried_shots)[0], (*replay.carried_shots)[1]);
        app->Temporal_Lives_Remaing = make_counters((*replay.carried_lives)[0], (*replay.carried_lives)[1]);
    }
    outcome = PlaybackOutcome{};
    // The replay is moved only here, after its fields were read above, and before the load, since
    // the new battle asks for it.
    m_pending = std::move(replay);
    m_playing = true;
    scene().load(battle_scene);
}

engine::Status ReplayDesk::watch_file(const std::string& path) {
    engine::Result<std::string> text = services().storage.read_text(path);
    // A read error is carried over as a failed replay, so one branch reports unreadable files and
    // unparsable ones alike.
    engine::Result<Replay> replay = text ? read_replay(*text) : engine::Result<Replay>(engine::failure(text.error()));
    if (!replay) {
        services().log.error(path + ": " + replay.error());
        Notice::show(scene(), LocalizationManager::text("Replay_Not_Played") + "\n" + replay.error(), 6.0f);
        return engine::failure(replay.error());
    }
    watch(std::move(*replay));
    return engine::success();
}

std::optional<Replay> ReplayDesk::take_pending() {
    std::optional<Replay> pending = std::move(m_pending);
    // Moving from an optional leaves it engaged with a moved-from value, so without the reset a
    // second call would return a hollow replay.
    m_pending.reset();
    return pending;
}

void ReplayDesk::leave(const std::string& scene_name) {
    if (AppManager* app = object().find<AppManager>(); app != nullptr && m_saved) {
        app->Actual_Level = m_saved->Actual_Level;
        app->AI_Level = m_saved->AI_Level;
        app->Custom_Scenario = m_saved->Custom_Scenario;
        app->Fog_Of_War = m_saved->Fog_Of_War;
        app->Use_Temporal_Status = m_saved->Use_Temporal_Status;
        app->Temporal_Fired_Shots = m_saved->Temporal_Fired_Shots;
        app->Temporal_Lives_Remaing = m_saved->Temporal_Lives_Remaing;
    }
    // Cleared so that the next watch() saves the mode the player has by then.
    m_saved.reset();
    m_playing = false;
    scene().load(scene_name);
}

void ReplayDesk::on_frame() {
    const std::vector<std::string>& dropped = services().input.files_dropped();
    // The status is dropped because watch_file() has already logged a failure and shown the
    // notice.
    if (!dropped.empty()) (void)watch_file(dropped.back());
}

void ReplayDesk::dump_fields(engine::Json& out) const {
    out["Last_Replay"] = Last_Replay;
    out["playing"] = m_playing;
    out["outcome"] = outcome.state == PlaybackOutcome::State::playing  ? "playing"
                     : outcome.state == PlaybackOutcome::State::same ? "same"
                                                                     : "different";
    out["outcome_frame"] = outcome.frame;
}

}  // namespace game::replay
