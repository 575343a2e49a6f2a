/*
 * Carries a run from its options to its exit status. start() refuses a bad setup before any frame
 * runs; after that each frame feeds the due script events, steps the engine and asks after_step()
 * whether to stop. Script errors and failed dump lines do not break out on the spot: they leave a
 * flag or an exit status that after_step() reads once the step is over. finish() then runs the
 * quit step and writes the last dump, unless an error came first.
 */
#include "engine/runtime/driver.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/runtime/quit_signals.hpp"

namespace engine {

namespace {

std::string scene_names(const SceneRegistry& scenes) {
    std::string names;
    // Scenes a and b come out as "a", "b": the comma goes before every name but the first.
    for (const auto& [name, builder] : scenes.all()) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    return names.empty() ? "none" : names;
}

}  // namespace

Driver::Driver(Engine& engine, Options options) : m_engine(engine), m_options(std::move(options)) {}

Status Driver::start(const std::string& first_scene) {
    Services& services = m_engine.services();
    if (Status applied = apply_options(m_options, services); !applied) return applied;
    catch_quit_signals();
    if (!m_options.script_file.empty()) {
        Result<Script> script = Script::load(m_options.script_file);
        if (!script) return failure(script.error());
        m_script = std::move(*script);
    }
    // Frames run back to back, so nothing but these can ever end a headless run.
    if (m_options.headless && !m_options.frames && !m_script.has_quit())
        return failure("a headless run needs an end: give --frames N, or a --script with a quit line");
    if (m_options.launch.scene && services.scenes.find(*m_options.launch.scene) == nullptr)
        return failure("--scene: no scene named \"" + *m_options.launch.scene + "\"; the scenes are " +
                       scene_names(services.scenes));
    // Opened after the checks above, so a run they refuse never opens the dump file.
    if (!m_options.dump_file.empty()) {
        auto mode = m_options.dump_every > 0 ? DumpFile::Mode::lines : DumpFile::Mode::document;
        if (Status opened = m_dump.open(m_options.dump_file, mode); !opened) return opened;
    }
    if (!m_engine.scene().load_now(first_scene))
        return failure("no scene named \"" + first_scene + "\" to start with; the scenes are " +
                       scene_names(services.scenes));
    return success();
}

void Driver::feed_scripted_input() {
    Services& services = m_engine.services();
    // The step has not run yet, so the frame being fed is one past the clock: at clock 0, events
    // for frame 1 are due.
    const std::uint64_t frame = services.clock.frame() + 1;
    // Errors of this frame's events carry the frame they belong to.
    services.log.set_frame(frame);
    const auto& events = m_script.events();
    // The index lasts between calls, so each event is applied once. The loop stops at the first
    // later frame, which relies on events sorted by frame.
    for (; m_next_event < events.size() && events[m_next_event].frame <= frame; ++m_next_event) {
        Result<bool> applied = apply_script_event(events[m_next_event], m_engine.scene());
        if (applied && !*applied) continue;
        // Reached by a quit event and by an error alike. The frame's remaining events are still
        // applied, and the run ends after its step.
        m_script_quit = true;
        if (!applied) fail("script " + m_options.script_file + ": " + applied.error());
    }
    // Started last, so that applying script events does not count as step time.
    m_step_began = std::chrono::steady_clock::now();
    m_timing = true;
}

int Driver::frames_this_tick() const {
    const Services& services = m_engine.services();
    if (!services.frame_tap) return 1;
    // 0 is allowed and holds the picture still; a negative answer becomes 0 too.
    return std::clamp(services.frame_tap->frames_this_tick(services.input), 0, max_frames_per_tick);
}

bool Driver::after_step() {
    // A step with no feed_scripted_input() before it has no start time and stays out of the
    // figures.
    if (m_timing) {
        auto spent = std::chrono::steady_clock::now() - m_step_began;
        m_cost.last_step_us = std::chrono::duration_cast<std::chrono::microseconds>(spent).count();
        m_cost.max_step_us = std::max(m_cost.max_step_us, m_cost.last_step_us);
        m_total_step_us += m_cost.last_step_us;
        ++m_timed_steps;
        m_cost.mean_step_us = static_cast<float>(m_total_step_us) / static_cast<float>(m_timed_steps);
        m_timing = false;
    }
    const Services& services = m_engine.services();
    const std::uint64_t frame = services.clock.frame();
    const bool ending =
        (m_options.frames && frame >= *m_options.frames) || m_script_quit || services.device->quit_requested() ||
        quit_signal_received();
    // The last frame's line is the final one, written by finish() after the quit step.
    if (!ending && m_options.dump_every > 0 && frame % m_options.dump_every == 0) {
        // With a dump every 10 frames and an end at 30, this writes frames 10 and 20, and finish()
        // writes the last.
        write_dump();
        // Going on would only produce a run whose record is lost.
        if (m_exit_status != 0) return true;
    }
    return ending;
}

void Driver::finish() {
    if (m_finished) return;
    m_finished = true;
    m_engine.scene().quit();
    // Comes after the quit step, so the dump shows the state that step leaves. After an error it
    // is skipped, which keeps the exit status already set.
    if (m_dump.is_open() && m_exit_status == 0) write_dump();
}

void Driver::write_dump() {
    Status written = m_dump.write(dump_state(m_engine.scene(), m_cost));
    if (!written) fail(written.error(), 1);
}

// Only records the error; stopping is left to the flag or status that after_step() checks.
void Driver::fail(const std::string& message, int status) {
    m_engine.services().log.error(message);
    std::fprintf(stderr, "gravity-duel: %s\n", message.c_str());
    m_exit_status = status;
}

int run_headless(Engine& engine, const Options& options, const std::string& first_scene) {
    Options headless = options;
    // The end-of-run check in start() is what bounds the loop below.
    headless.headless = true;
    Driver driver(engine, std::move(headless));
    // No frame has run at this point, so finish() is not called and the scene gets no quit step.
    if (Status started = driver.start(first_scene); !started) {
        std::fprintf(stderr, "gravity-duel: %s\n", started.error().c_str());
        return 2;
    }
    Input& input = engine.services().input;
    for (;;) {
        input.begin_frame();
        driver.feed_scripted_input();
        engine.step();
        if (driver.after_step()) break;
    }
    driver.finish();
    return driver.exit_status();
}

}  // namespace engine
