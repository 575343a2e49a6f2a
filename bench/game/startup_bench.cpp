// A headless start in a process that has started before: the engine is made, the driver starts
// the start-up scene, and frames run until the first frame of "Menu - Main" has run. What is
// made once per process (the art) is already there; startup_time measures the first start of a
// process. Each run starts on a fresh data folder, as a first start on a device does.
#include <benchmark/benchmark.h>

#include "harness/frame_stats.hpp"
#include "harness/startup_run.hpp"
#include "support/temp_folder.hpp"

namespace {

void BM_StartupToMenuAgain(benchmark::State& state) {
    bench::FrameStats runs;
    bench::StartRun run;
    {
        test::TempFolder first;
        bench::start_to_menu(first.path());  // the process's own first start, not counted
    }
    for (auto _ : state) {
        test::TempFolder data;
        run = bench::start_to_menu(data.path());
        state.SetIterationTime(run.wall_ms * 1e-3);
        runs.add_ms(run.wall_ms);
    }
    state.counters["median_ms"] = runs.median_ms();
    state.counters["frames"] = static_cast<double>(run.frames);
    state.counters["reached_menu"] = run.reached_menu ? 1.0 : 0.0;
}
BENCHMARK(BM_StartupToMenuAgain)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
