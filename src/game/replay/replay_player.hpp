#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/app/profile.hpp"
#include "game/replay/replay_record.hpp"

namespace game {
class AppManager;
class GameManager;
}  // namespace game

namespace game::replay {

/// Plays a replay back in its battle scene, on the "GameManager" object: the battle was seeded
/// and built from the replay; each frame gets the recorded input in place of the live one, and
/// the digests are checked as the frames pass. The live input drives only the replay's own bar:
/// 1x, 2x, 4x, pause, one frame on, the last shot, watch again, back.
class ReplayPlayer final : public engine::ComponentOf<ReplayPlayer> {
public:
    /// The frames of the last shot are shown from this many frames before it.
    static constexpr std::uint32_t last_shot_lead = 30;

    /// At the battle's start, before its first random draw.
    void begin(Replay replay, AppManager& app);
    /// Once the battle is built: checks the digest of the start and shows the replay's bar.
    void built(GameManager& manager);

    // --- frames (see FrameTap) -------------------------------------------------------------------
    void take_input(engine::Input& input);
    void after_step();
    int frames_this_tick(const engine::Input& live);

    // --- the bar -----------------------------------------------------------------------------------
    std::int32_t Speed = 1;
    bool Paused = false;
    void set_speed(std::int32_t speed);
    void toggle_pause();
    /// While paused: one frame on.
    void step_frame();
    void jump_to_last_shot();
    void watch_again();
    void back();

    /// The battle frame the last step ran.
    std::uint32_t frame() const;
    bool over() const { return m_over; }
    const Replay& replay() const { return m_replay; }

    void dump_fields(engine::Json& out) const override;

private:
    void check_digest(std::uint32_t frame);
    void end(bool same, std::uint32_t frame);
    void swap_ships(bool in);
    void refresh_bar();

    Replay m_replay;
    engine::Ref<AppManager> m_app;
    ShipSettings m_own_1;
    ShipSettings m_own_2;
    bool m_swapped = false;
    std::uint64_t m_start_frame = 0;
    bool m_built = false;
    std::size_t m_next_input = 0;
    std::size_t m_next_digest = 0;
    bool m_over = false;
    bool m_step_asked = false;
    std::uint32_t m_jump_to = 0;
    engine::Ref<engine::SceneObject> m_bar;
};

}  // namespace game::replay
