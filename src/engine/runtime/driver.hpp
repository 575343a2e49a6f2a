#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/result.hpp"
#include "engine/runtime/dump.hpp"
#include "engine/runtime/dump_file.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/runtime/script.hpp"

namespace engine {

/// What the headless loop and the window backend share: the options put into the services, the
/// scripted input, the end of the run and the state dumps. A frame of either loop is:
///
///     input.begin_frame(); <backend events>; driver.feed_scripted_input(); engine.step();
///     if (driver.after_step()) stop;
///
/// and after the last frame, driver.finish().
class Driver {
public:
    /// The engine must outlive the driver.
    Driver(Engine& engine, Options options);

    /// Puts the options into the services (see apply_options), reads the script, opens the dump
    /// file and loads `first_scene`. Fails with a message, before any frame runs, on a bad
    /// script, a dump that cannot be written, an unknown --scene, or a headless run that would
    /// never end (no --frames and no script quit).
    Status start(const std::string& first_scene);
    /// Feeds this frame's scripted events into the input, after the backend's own events.
    void feed_scripted_input();
    /// The window loop's frames for one tick of real time: the frame tap's answer (a replay
    /// paused, or played fast), at most `max_frames_per_tick`; 1 without a tap.
    int frames_this_tick() const;
    static constexpr int max_frames_per_tick = 600;
    /// After each step: writes dump lines every K frames; true when the run must end
    /// (--frames reached, script quit, the device asked to quit, or a dump line failed).
    bool after_step();
    /// The quit step (Scene::quit) and the final dump. Runs once; later calls do nothing.
    void finish();

    const Options& options() const { return m_options; }
    /// The process's exit status for the run so far: 0, 1 once a dump could not be written, or 2
    /// once a script line could not be applied (the message is then in the log and on stderr).
    int exit_status() const { return m_exit_status; }
    /// Wall time of the engine steps between feed_scripted_input() and after_step().
    const FrameCost& frame_cost() const { return m_cost; }

private:
    void write_dump();
    /// Logs and prints the error that ends the run, with its exit status (2: bad input).
    void fail(const std::string& message, int status = 2);

    Engine& m_engine;
    Options m_options;
    Script m_script;
    std::size_t m_next_event = 0;
    bool m_script_quit = false;
    DumpFile m_dump;
    FrameCost m_cost;
    std::int64_t m_total_step_us = 0;
    std::uint64_t m_timed_steps = 0;
    std::chrono::steady_clock::time_point m_step_began;
    bool m_timing = false;
    bool m_finished = false;
    int m_exit_status = 0;
};

/// Runs the game without a window: start, frames back to back until the run ends, finish.
/// Returns the process's exit status: 0; 2 when the run could not start (the message is
/// printed to stderr); 1 when a dump could not be written.
int run_headless(Engine& engine, const Options& options, const std::string& first_scene);

}  // namespace engine
