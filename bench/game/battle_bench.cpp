// The logic frame of a full two-player battle: nine planets, S shots in flight whose trace dots
// accumulate, fog on, power-ups on. One iteration is one frame; the shots are topped up between
// frames, outside the timed part.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/scene/scene.hpp"
#include "harness/battle_field.hpp"
#include "harness/frame_stats.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

// Long enough for the trace dots of the first shots to expire (6 s of game clock), so that the
// measured frames see as many dots come as go.
constexpr int warm_up_frames = 420;
constexpr int measured_frames = 240;

void BM_BattleFrame(benchmark::State& state) {
    const auto shots = static_cast<std::size_t>(state.range(0));
    bench::BattleField field;
    for (int i = 0; i < warm_up_frames; ++i) {
        field.keep_in_flight(shots);
        field.step();
    }
    bench::FrameStats frames;
    frames.reserve(measured_frames);
    double dots = 0.0;
    for (auto _ : state) {
        field.keep_in_flight(shots);
        const auto began = clock_type::now();
        field.step();
        const auto spent = clock_type::now() - began;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        frames.add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent));
        dots += static_cast<double>(field.trace_dots());
    }
    state.counters["frame_median_ms"] = frames.median_ms();
    state.counters["frame_p90_ms"] = frames.quantile_ms(0.9);
    state.counters["trace_dots"] = dots / static_cast<double>(frames.size());
    state.counters["objects"] = static_cast<double>(field.scene().object_count());
}
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(100)->Arg(1000)->Iterations(measured_frames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
