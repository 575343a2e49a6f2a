/*
 * Plays a recorded battle through the game with no display and reports whether it came out the
 * same. The requested file is parsed first, then a copy of the launch options is rewritten so that
 * the run plays that file. A driver starts the first scene, and the loop steps the engine, copying
 * the outcome from the replay desk until it is decided or the driver ends the run. The outcome
 * then becomes a printed line and an exit status.
 */
#include "game/replay/replay_verify.hpp"

#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "engine/runtime/driver.hpp"
#include "game/app/launch_options.hpp"
#include "game/replay/replay_desk.hpp"

namespace game::replay {

namespace {

/// Frames the start-up may take before the battle begins.
constexpr std::uint64_t startup_frames = 36000;

int fail(const std::string& message, int status) {
    std::fprintf(stderr, "gravity-duel: %s\n", message.c_str());
    return status;
}

/// A folder of the run's own, removed when the run ends.
class ScratchFolder {
public:
    // create_directory returns false when the name is already taken, so the loop draws another
    // number, up to 16 times. If no attempt succeeds the path stays empty, which the caller has to
    // check.
    ScratchFolder() {
        std::error_code error;
        const auto base = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::random_device entropy;
        for (int attempt = 0; attempt < 16 && m_path.empty(); ++attempt) {
            auto candidate = base / ("gravity-duel-verify-" + std::to_string(entropy()));
            if (std::filesystem::create_directory(candidate, error)) m_path = candidate.string();
        }
    }
    ~ScratchFolder() {
        std::error_code error;
        // With an error_code a failed removal is reported there and ignored, instead of being
        // thrown out of the destructor.
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

int verify_replay(engine::Engine& engine, const engine::Options& options, const std::string& first_scene) {
    const LaunchMode asked = read_launch_mode(options.launch.game_options);
    const std::string& file = asked.verify_replay;
    engine::Result<std::string> text = engine::Storage().read_text(file);
    if (!text) return fail(text.error(), 2);
    engine::Result<Replay> replay = read_replay(*text);
    if (!replay) return fail(file + ": " + replay.error(), 2);

    engine::Options run = options;
    run.headless = true;
    LaunchMode playing = asked;
    // The run must carry the file to play but not the request to verify it.
    playing.verify_replay.clear();
    playing.replay = file;
    write_launch_mode(run.launch.game_options, playing);
    run.launch.no_analytics = true;
    // The battle sees the pointer as it was recorded, on the screen it was recorded on.
    run.screen = replay->screen;
    // Start-up counts towards the frames of the run: a replay ending at battle frame 1200 gets
    // 36000 + 1200 + 2 = 37202.
    run.frames = startup_frames + replay->end_frame + 2;
    // Declared before the driver, so the driver is destroyed first and the folder is removed after
    // it.
    ScratchFolder scratch;
    if (run.data_dir.empty()) {
        if (scratch.path().empty()) return fail("no temporary folder to verify in; give one with --data-dir DIR", 2);
        run.data_dir = scratch.path();
    }

    engine::Driver driver(engine, run);
    if (engine::Status started = driver.start(first_scene); !started) return fail(started.error(), 2);
    engine::Input& input = engine.services().input;
    PlaybackOutcome outcome;
    for (;;) {
        input.begin_frame();
        driver.feed_scripted_input();
        engine.step();
        // The outcome is a copy, so the last one seen survives a change to a scene without a desk.
        if (const ReplayDesk* desk = find_desk(engine.scene())) outcome = desk->outcome;
        // If the driver ends the run first, the state is still playing, which is reported below as
        // a battle that did not reach its end.
        if (outcome.state != PlaybackOutcome::State::playing || driver.after_step()) break;
    }
    driver.finish();
    switch (outcome.state) {
        case PlaybackOutcome::State::same:
            std::printf("%s: the same battle, %u frames, %zu digests\n", file.c_str(), replay->end_frame,
                        replay->digests.size());
            return 0;
        case PlaybackOutcome::State::different:
            std::printf("%s: differs from battle frame %u on\n", file.c_str(), outcome.frame);
            return 1;
        case PlaybackOutcome::State::playing: break;
    }
    std::printf("%s: the battle did not reach its end\n", file.c_str());
    return 1;
}

}  // namespace game::replay
