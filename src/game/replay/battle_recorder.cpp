/*
 * Records a running battle so that a playback can repeat it. begin() stores the seed and settings,
 * built() adds the planets and installs a tap, and from then on the tap calls take_input() before
 * a step. That call first closes the previous frame (shots, result, digest), then records and
 * replaces the input of the coming one. The file is written when a round result appears and on
 * quit. begin() must run before built(), and built() before the first tapped frame.
 */
#include "game/replay/battle_recorder.hpp"

#include <numeric>

#include "engine/render/camera.hpp"
#include "engine/runtime/options.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/battle_text.hpp"
#include "game/battle/game_manager.hpp"
#include "game/replay/battle_digest.hpp"
#include "game/replay/battle_facts.hpp"
#include "game/replay/field_input.hpp"
#include "game/replay/replay_desk.hpp"
#include "game/replay/replay_library.hpp"

namespace game::replay {

namespace {

// The services hold the tap by shared pointer and it may outlive the recorder, so it keeps a Ref;
// when that yields null the input passes unchanged.
class RecorderTap final : public engine::FrameTap {
public:
    explicit RecorderTap(BattleRecorder& recorder) : m_recorder(recorder) {}
    void before_step(engine::Input& input) override {
        if (BattleRecorder* recorder = m_recorder.get()) recorder->take_input(input);
    }

private:
    engine::Ref<BattleRecorder> m_recorder;
};

std::optional<std::array<std::int32_t, 2>> counters_of(const PlayerCounters& c) {
    if (!c) return std::nullopt;
    return *c;
}

}  // namespace

void BattleRecorder::begin(const AppManager& app, GameManager& manager) {
    engine::Services& s = services();
    // The seed comes from the random source itself, so a run started with --seed records the
    // same battles every time.
    const std::uint64_t high = s.random.next_u32();
    m_replay.seed = (high << 32) | s.random.next_u32();
    s.random.reseed(m_replay.seed);
    m_replay.game_version = std::string(engine::version_text());
    m_replay.date = utc_now();
    m_replay.mode = app.Actual_Level;
    m_replay.ai_level = app.AI_Level;
    m_replay.scenario = app.Custom_Scenario;
    m_replay.dark = app.Fog_Of_War;
    m_replay.ship_1 = app.Settings.Ship_1_Settings;
    m_replay.ship_2 = app.Settings.Ship_2_Settings;
    // Left empty, these two make ReplayDesk::watch() switch Use_Temporal_Status off for the
    // playback.
    if (app.Use_Temporal_Status) {
        m_replay.carried_shots = counters_of(app.Temporal_Fired_Shots);
        m_replay.carried_lives = counters_of(app.Temporal_Lives_Remaing);
    }
    m_replay.screen = s.screen;
    // The saved scenario the battle is about to be built from, as the battle reads it.
    if ((app.Actual_Level == -1 || app.Actual_Level == -2) && app.Custom_Scenario >= 0) {
        GamesConfig saved = manager.Read_Scenarios();
        if (saved.gamesConfig.empty()) m_replay.scenario = -1;
        else m_replay.scenario_layout = saved.gamesConfig[wrapped_index(app.Custom_Scenario, saved.gamesConfig.size())];
    }
    m_manager = &manager;
}

void BattleRecorder::built(GameManager& manager) {
    m_replay.planets = placed_planets(manager.scene());
    m_start_frame = services().clock.frame();
    m_replay.digests.push_back(FrameDigest{0, battle_digest(scene())});
    services().frame_tap = std::make_shared<RecorderTap>(*this);
}

std::uint32_t BattleRecorder::next_frame() const {
    // Right after built() this is 1. With a start frame of 500 and the clock at 559 it is 60.
    return static_cast<std::uint32_t>(services().clock.frame() + 1 - m_start_frame);
}

void BattleRecorder::take_input(engine::Input& input) {
    const std::uint32_t frame = next_frame();
    if (frame > limits::frames) return;
    note_frame_end(frame - 1);

    const engine::Camera* camera = battle_camera(scene());
    if (camera == nullptr) return;
    const FieldMap map(*camera, services().screen);
    static const RecordedInput none;
    const RecordedInput& current = m_replay.inputs.empty() ? none : m_replay.inputs.back();
    const engine::InputFrame live = input.frame();
    // With nothing new since the last frame the pointer stays on its point of the field, however
    // the camera moves; only new events are read off the screen again.
    RecordedInput next = m_last_fed && live == settled(*m_last_fed) ? settled(current) : map.record(live);
    // Only a change adds an entry, so an entry holds until the frame of the next one. The push may
    // move the vector's storage and leave current dangling, hence the fresh back() below.
    if (!next.same_input(current)) {
        next.frame = frame;
        m_replay.inputs.push_back(std::move(next));
    }
    // The battle sees the input as a playback rebuilds it: the same to the last bit.
    m_last_fed = map.rebuild(m_replay.inputs.empty() ? none : m_replay.inputs.back());
    input.set_frame(*m_last_fed);
}

void BattleRecorder::note_frame_end(std::uint32_t frame) {
    if (frame == 0) return;
    GameManager* manager = m_manager.get();
    if (manager == nullptr) return;
    const std::int64_t shots = shots_fired(*manager);
    // A new round may count from zero again.
    if (shots < m_shots_seen) m_shots_seen = shots;
    // Going from 3 shots seen to 5 appends the same frame twice. At the limit the loop stops, and
    // the assignment after it still catches the count up.
    for (; m_shots_seen < shots && m_replay.shots.size() < limits::shots; ++m_shots_seen) m_replay.shots.push_back(frame);
    m_shots_seen = shots;

    std::optional<std::string> result = round_result(*manager, m_replay.mode);
    // Only the change from no result to a result ends a round, so a standing result does not write
    // the file every frame. finish_round() adds its own digest; the else keeps a round that ends
    // on frame 120 from storing two.
    if (result && !m_round_over) {
        finish_round(frame, *result);
    } else if (frame % digest_every == 0) {
        m_replay.digests.push_back(FrameDigest{frame, battle_digest(scene())});
    }
    m_round_over = result.has_value();
}

void BattleRecorder::finish_round(std::uint32_t frame, std::string result) {
    m_replay.result = std::move(result);
    m_replay.digests.push_back(FrameDigest{frame, battle_digest(scene())});
    write(frame);
}

void BattleRecorder::on_quit() {
    if (m_manager.get() == nullptr) return;
    const std::uint32_t frame = next_frame() - 1;
    if (frame == 0 || frame == m_replay.end_frame || frame > limits::frames) return;
    m_replay.digests.push_back(FrameDigest{frame, battle_digest(scene())});
    write(frame);
}

void BattleRecorder::write(std::uint32_t end_frame) {
    m_replay.end_frame = end_frame;
    // The inputs after the end (on the end-of-match panel) belong to no round yet.
    Replay written = m_replay;
    while (!written.inputs.empty() && written.inputs.back().frame > end_frame) written.inputs.pop_back();
    const ReplayLibrary library(services().storage, services().log);
    // The path is chosen once, so a later round or the quit writes the longer recording over the
    // same battle's file.
    if (m_path.empty()) m_path = library.new_path(m_replay.date);
    if (engine::Status saved = library.write(m_path, written); !saved) {
        services().log.error("The replay of this battle was not saved: " + saved.error());
        return;
    }
    if (ReplayDesk* desk = find_desk(scene())) desk->Last_Replay = m_path;
}

void BattleRecorder::dump_fields(engine::Json& out) const {
    out["seed"] = m_replay.seed;
    out["inputs"] = m_replay.inputs.size();
    out["digests"] = m_replay.digests.size();
    out["shots"] = m_replay.shots.size();
    out["end_frame"] = m_replay.end_frame;
    out["file"] = m_path;
}

}  // namespace game::replay
