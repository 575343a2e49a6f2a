#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"

namespace game {

/// The start-up sequence of the first scene: waits, testing once per frame, until the text
/// table, the application manager and the analytics client are ready, loads the profile and
/// opens the main menu (or the scene the command line names).
///
/// The analytics client is waited for a bounded time only: after `analytics_wait_frames`
/// frames, or as soon as its check reports it unavailable, the game goes on without it. A seed
/// and a script must replay the same match, so the frame on which the sequence moves on must not
/// hang on how fast the client's thread runs: on the first frame that finds everything else
/// ready, the sequence waits up to `analytics_wait_ms` of real time for the check, which any
/// working client meets; only a client that is slower still is then waited for frame by frame.
/// Analytics switched off leaves nothing to wait for.
class StartupManager final : public engine::ComponentOf<StartupManager> {
public:
    /// The scene opened when the command line names none.
    static constexpr const char* main_menu = "Menu - Main";

    /// Frames to wait for the analytics client (two seconds at 60 frames a second).
    int analytics_wait_frames = 120;
    /// Real milliseconds the first ready frame may block for the client's check to complete.
    int analytics_wait_ms = 2000;

    void on_start() override;
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    /// The sequence has opened the next scene.
    bool finished() const { return m_finished; }

private:
    void test_once();
    bool analytics_settled();
    void open_next_scene();

    std::uint64_t m_tested_frame = 0;
    int m_analytics_frames = 0;
    bool m_waited_for_analytics = false;
    bool m_finished = false;
};

}  // namespace game
