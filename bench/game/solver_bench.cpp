// The shot solver on a whole mission: one shot per aim of the grid (121 headings x 7 strengths)
// through the real game on every core, start-up of the workers' games included. The goal is a
// mission in at most 2 s of wall-clock time; the figure is wall-clock time.
#include <benchmark/benchmark.h>

#include <string>

#include "content/scenes.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/solver/shot_solver.hpp"

namespace {

void BM_SolveMission(benchmark::State& state) {
    engine::Engine engine;
    engine.services().resources = engine::builtin_resources();
    content::register_scenes(engine.services().scenes);
    const std::string text(*engine.services().resources.find("Games"));
    const game::GamesConfig missions = game::GamesConfig::CreateFromJSON(text);
    const game::GameConfig& mission = missions.gamesConfig.at(static_cast<std::size_t>(state.range(0)) - 1);
    float share = 0.0f;
    for (auto _ : state) {
        const game::solver::SolveReport report =
            game::solver::solve(engine.services().scenes, engine.services().resources, mission);
        share = report.winning_share();
        benchmark::DoNotOptimize(share);
    }
    state.counters["winning_share_percent"] = 100.0f * share;
}
BENCHMARK(BM_SolveMission)->Arg(1)->Arg(11)->Arg(21)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
