// `--verify-replay` of a three-minute two-player battle (10,800 frames, a shot every 4 s, each
// fired off the field so that the battle lasts): the battle is recorded first through the real
// game headless, then only its verification is timed. The goal is at most 1 % of the battle's
// real length, 1.8 s of wall-clock time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "content/scenes.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/app/launch_options.hpp"
#include "game/replay/replay_verify.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr int battle_frames = 3 * 60 * 60;

void prepare(engine::Engine& engine) {
    engine.services().resources = engine::builtin_resources();
    content::register_game(engine.services());
}

/// The two ships take turns, each pressing just below itself and dragging down.
std::string three_minute_script() {
    std::string script;
    int turn = 0;
    for (int frame = 60; frame + 5 < battle_frames; frame += 240, ++turn) {
        const std::string x = turn % 2 == 0 ? "-30" : "30";
        script += std::to_string(frame) + " field-down " + x + " 21\n";
        script += std::to_string(frame + 1) + " field-move " + x + " 15\n";
        script += std::to_string(frame + 4) + " field-move " + x + " 2\n";
        script += std::to_string(frame + 5) + " field-up " + x + " 2\n";
    }
    return script + std::to_string(battle_frames + 200) + " quit\n";
}

/// Records the battle into `data` and returns its replay file; empty when it was not recorded.
std::string record(const test::TempFolder& data) {
    const std::string script = data.write("three_minutes.script", three_minute_script());
    engine::Engine engine;
    prepare(engine);
    engine::Result<engine::Options> options =
        engine::parse_options({"--headless", "--data-dir", data.path(), "--scene", "Level - Generic", "--level", "-2",
                               "--scenario", "-1", "--no-analytics", "--seed", "11", "--script", script},
                              engine.services().option_registry);
    if (!options) return {};
    if (engine::run_headless(engine, *options, content::first_scene) != 0) return {};
    for (const auto& entry : std::filesystem::directory_iterator(data.file("Replays")))
        if (entry.path().extension() == ".replay") return entry.path().string();
    return {};
}

void BM_VerifyThreeMinuteReplay(benchmark::State& state) {
    test::TempFolder data;
    const std::string replay = record(data);
    if (replay.empty()) {
        state.SkipWithError("the three-minute battle was not recorded");
        return;
    }
    engine::Options options;
    game::LaunchMode mode;
    mode.verify_replay = replay;
    game::write_launch_mode(options.launch.game_options, mode);
    for (auto _ : state) {
        engine::Engine engine;
        prepare(engine);
        if (game::replay::verify_replay(engine, options, content::first_scene) != 0) {
            state.SkipWithError("the recorded battle did not verify");
            return;
        }
    }
    state.counters["replay_bytes"] = static_cast<double>(std::filesystem::file_size(replay));
}
BENCHMARK(BM_VerifyThreeMinuteReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
