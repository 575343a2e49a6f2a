/*
 * Plays a recorded battle back frame by frame. begin() must run before the battle's first random
 * draw and built() once the battle stands; built() installs a tap, through which
 * frames_this_tick() sets how many frames run and take_input() and after_step() enclose each one.
 * Two cursors, into the inputs and the digests, move forward with the battle frame, so an earlier
 * frame is reached by starting afresh with watch_again(). A differing digest or the last frame
 * sets m_over, which stops the battle but leaves the bar working.
 */
#include "game/replay/replay_player.hpp"

#include <algorithm>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/game_manager.hpp"
#include "game/replay/battle_digest.hpp"
#include "game/replay/battle_facts.hpp"
#include "game/replay/field_input.hpp"
#include "game/replay/replay_desk.hpp"
#include "game/ui/localization_manager.hpp"

namespace game::replay {

namespace {

constexpr const char* replays_scene = "Menu - Replays";
constexpr const char* main_menu = "Menu - Main";

// Looks the player up at each call: with none behind the Ref, a tick runs one frame and the input
// passes unchanged.
class PlayerTap final : public engine::FrameTap {
public:
    explicit PlayerTap(ReplayPlayer& player) : m_player(player) {}
    int frames_this_tick(const engine::Input& live) override {
        ReplayPlayer* player = m_player.get();
        return player != nullptr ? player->frames_this_tick(live) : 1;
    }
    void before_step(engine::Input& input) override {
        if (ReplayPlayer* player = m_player.get()) player->take_input(input);
    }
    void after_step() override {
        if (ReplayPlayer* player = m_player.get()) player->after_step();
    }

private:
    engine::Ref<ReplayPlayer> m_player;
};

// The bar's controls, by the name of their widget under "Replay_Bar", with their keys.
struct Control {
    const char* name;
    const char* key;
    void (*act)(ReplayPlayer&);
};
// The order counts: frames_this_tick() picks out Watch_Again and Back as entries 6 and 7, so a
// control inserted before them shifts those indexes.
const Control controls[] = {
    {"Speed_1", "1", [](ReplayPlayer& p) { p.set_speed(1); }},
    {"Speed_2", "2", [](ReplayPlayer& p) { p.set_speed(2); }},
    {"Speed_4", "4", [](ReplayPlayer& p) { p.set_speed(4); }},
    {"Pause", "space", [](ReplayPlayer& p) { p.toggle_pause(); }},
    {"Step", "right", [](ReplayPlayer& p) { p.step_frame(); }},
    {"Last_Shot", "l", [](ReplayPlayer& p) { p.jump_to_last_shot(); }},
    {"Watch_Again", "r", [](ReplayPlayer& p) { p.watch_again(); }},
    {"Back", "escape", [](ReplayPlayer& p) { p.back(); }},
};

}  // namespace

void ReplayPlayer::begin(Replay replay, AppManager& app) {
    m_replay = std::move(replay);
    m_app = &app;
    services().random.reseed(m_replay.seed);
    // Comes last, as swap_ships() reads the ships from m_replay and does nothing while m_app is
    // null.
    swap_ships(true);
}

void ReplayPlayer::built(GameManager& manager) {
    m_start_frame = services().clock.frame();
    m_built = true;
    services().frame_tap = std::make_shared<PlayerTap>(*this);
    (void)manager;
    // If this already ends the replay, end() finds no bar yet; the refresh_bar() below then shows
    // it as over.
    check_digest(0);
    if (engine::SceneObject* bar = scene().find_by_name("Replay_Bar")) {
        bar->set_active(true);
        m_bar = bar;
    }
    refresh_bar();
}

std::uint32_t ReplayPlayer::frame() const {
    return m_built ? static_cast<std::uint32_t>(services().clock.frame() - m_start_frame) : 0;
}

// Asking for the state already in place does nothing. begin() swaps in and the first take_input()
// asks again: without the m_swapped test, that second call would save the recorded ships as the
// player's own.
void ReplayPlayer::swap_ships(bool in) {
    AppManager* app = m_app.get();
    if (app == nullptr || m_swapped == in) return;
    // The battle builds and rebuilds its ships from the settings; they are the recorded ones
    // only while a frame runs, so that the player's own are what the profile keeps.
    if (in) {
        m_own_1 = app->Settings.Ship_1_Settings;
        m_own_2 = app->Settings.Ship_2_Settings;
        app->Settings.Ship_1_Settings = m_replay.ship_1;
        app->Settings.Ship_2_Settings = m_replay.ship_2;
    } else {
        app->Settings.Ship_1_Settings = m_own_1;
        app->Settings.Ship_2_Settings = m_own_2;
    }
    m_swapped = in;
}

void ReplayPlayer::take_input(engine::Input& input) {
    swap_ships(true);
    const std::uint32_t next = frame() + 1;
    // Step `next` has not run yet, so the battle still stands as frame next - 1 left it. Frame 0
    // is left out, as built() has checked it.
    if (!m_over && next > 1) check_digest(next - 1);
    const engine::Camera* camera = battle_camera(scene());
    // Tested after the digest check, which may just have set m_over.
    if (m_over || camera == nullptr) {
        // The battle gets no live input: it is not the player's.
        input.set_frame(engine::InputFrame{});
        return;
    }
    while (m_next_input < m_replay.inputs.size() && m_replay.inputs[m_next_input].frame <= next) ++m_next_input;
    static const RecordedInput none;
    // An entry holds until the next one. With entries at frames 3 and 10, step 7 has m_next_input
    // at 1 and takes entry 0; step 2 takes the empty input.
    const RecordedInput& now = m_next_input > 0 ? m_replay.inputs[m_next_input - 1] : none;
    input.set_frame(FieldMap(*camera, services().screen).rebuild(now));
}

void ReplayPlayer::after_step() { swap_ships(false); }

// A frame without a digest passes unchecked. A mismatch returns at once, so that the end test
// below cannot replace the outcome with `same`.
void ReplayPlayer::check_digest(std::uint32_t at) {
    while (m_next_digest < m_replay.digests.size() && m_replay.digests[m_next_digest].frame < at) ++m_next_digest;
    if (m_next_digest < m_replay.digests.size() && m_replay.digests[m_next_digest].frame == at) {
        if (m_replay.digests[m_next_digest].value != battle_digest(scene())) {
            services().log.warning("The replay plays differently from battle frame " + std::to_string(at) +
                                   " on: its digest differs");
            end(false, at);
            return;
        }
        ++m_next_digest;
    }
    if (at >= m_replay.end_frame) end(true, at);
}

void ReplayPlayer::end(bool same, std::uint32_t at) {
    m_over = true;
    if (ReplayDesk* desk = find_desk(scene()))
        desk->outcome = PlaybackOutcome{same ? PlaybackOutcome::State::same : PlaybackOutcome::State::different, at};
    refresh_bar();
}

// The controls come first, so they work while paused or over. After them the first case that
// applies decides: over, jump, pause, speed.
int ReplayPlayer::frames_this_tick(const engine::Input& live) {
    engine::Scene& s = scene();
    for (const Control& c : controls) {
        bool hit = live.key_pressed(c.key);
        if (!hit && live.pointer_pressed())
            if (engine::SceneObject* widget = m_bar ? m_bar->find_child(c.name) : nullptr)
                hit = s.widgets().screen_rect(*widget, services().screen).contains(live.pointer_position());
        if (hit) {
            c.act(*this);
            refresh_bar();
            // Watching again or going back loads another scene: no frame of this one is due.
            if (c.act == controls[6].act || c.act == controls[7].act) return 1;
        }
    }
    if (m_over) return 0;
    const std::uint32_t now = frame();
    // A long jump is split over ticks: from frame 10 to 670 it runs 600 frames, then 60. A target
    // at or behind the current frame is ignored.
    if (m_jump_to > now) return static_cast<int>(std::min<std::uint32_t>(m_jump_to - now, 600));
    if (Paused) {
        const bool step = m_step_asked;
        m_step_asked = false;
        return step ? 1 : 0;
    }
    return Speed;
}

void ReplayPlayer::set_speed(std::int32_t speed) {
    Speed = std::clamp(speed, 1, 4);
    Paused = false;
}

void ReplayPlayer::toggle_pause() { Paused = !Paused; }

// Pressed during play, it pauses the battle and still asks for one frame.
void ReplayPlayer::step_frame() {
    Paused = true;
    m_step_asked = true;
}

void ReplayPlayer::jump_to_last_shot() {
    if (m_replay.shots.empty()) return;
    // A last shot at frame 700 gives 670; one at frame 20 gives 0, which frames_this_tick() treats
    // as no jump.
    const std::uint32_t last = m_replay.shots.back();
    m_jump_to = last > last_shot_lead ? last - last_shot_lead : 0;
    Paused = false;
    Speed = 1;
}

void ReplayPlayer::watch_again() {
    if (ReplayDesk* desk = find_desk(scene())) desk->watch(m_replay);
}

void ReplayPlayer::back() {
    ReplayDesk* desk = find_desk(scene());
    if (desk == nullptr) return;
    desk->leave(services().scenes.find(replays_scene) != nullptr ? replays_scene : main_menu);
}

void ReplayPlayer::refresh_bar() {
    engine::SceneObject* bar = m_bar.get();
    if (bar == nullptr) return;
    // The chosen way of playing is told by its colour, a bold face and an underline together.
    auto mark = [&](const char* name, bool on) {
        if (engine::SceneObject* o = bar->find_child(std::string(name) + "/Label"))
            if (auto* text = o->find<engine::Text>()) {
                text->color = on ? engine::Color{0.98f, 0.72f, 0.2f, 1.0f} : engine::Color{0.93f, 0.95f, 1.0f, 1.0f};
                text->bold = on;
            }
        if (engine::SceneObject* line = bar->find_child(std::string(name) + "/Chosen")) line->set_active(on);
    };
    // Pausing unmarks the speed, but Speed keeps its value and applies again once toggle_pause()
    // resumes.
    mark("Speed_1", !Paused && Speed == 1);
    mark("Speed_2", !Paused && Speed == 2);
    mark("Speed_4", !Paused && Speed == 4);
    mark("Pause", Paused);
    if (engine::SceneObject* status = bar->find_child("Status"))
        if (auto* text = status->find<engine::Text>()) {
            std::string line = LocalizationManager::text("Replay");
            if (m_over) line += " - " + LocalizationManager::text("Replay_Over");
            text->text = line;
        }
}

void ReplayPlayer::dump_fields(engine::Json& out) const {
    out["Speed"] = Speed;
    out["Paused"] = Paused;
    out["frame"] = frame();
    out["end_frame"] = m_replay.end_frame;
    out["over"] = m_over;
}

}  // namespace game::replay
