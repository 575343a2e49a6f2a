// The logic frame of a full two-player battle: nine planets, S shots in flight whose trace dots
// accumulate, fog on, power-ups on. One iteration is one frame; the shots are topped up between
// frames, outside the timed part. The frame's time is the processor time of the thread (one
// core); its wall time is shown beside it.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/templates/battle_templates.hpp"
#include "engine/scene/scene.hpp"
#include "harness/battle_field.hpp"
#include "harness/frame_stats.hpp"

namespace {

using clock_type = std::chrono::steady_clock;

constexpr int measured_frames = 240;

// Long enough for the trace dots of the first shots to expire, so that the measured frames see
// as many dots come as go.
int warm_up_frames(float trace_lifetime) { return static_cast<int>(trace_lifetime * 60.0f) + 60; }

float fog_us(const engine::FrameTiming& timing) {
    for (const auto& [type, us] : timing.by_type)
        if (type == "FogOfWarManager") return us;
    return 0.0f;
}

void run_battle(benchmark::State& state, float trace_lifetime) {
    const auto shots = static_cast<std::size_t>(state.range(0));
    bench::BattleField field(7, trace_lifetime);
    for (int i = 0; i < warm_up_frames(trace_lifetime); ++i) {
        field.keep_in_flight(shots);
        field.step();
    }
    bench::FrameStats frames, walls, steps, physics, fog;
    frames.reserve(measured_frames);
    double dots = 0.0;
    double shots_flying = 0.0;
    for (auto _ : state) {
        field.keep_in_flight(shots);
        shots_flying += static_cast<double>(field.shots_in_flight());
        const auto began = clock_type::now();
        const double cpu_began = bench::thread_seconds();
        field.step();
        const double cpu_spent = bench::thread_seconds() - cpu_began;
        const auto spent = clock_type::now() - began;
        state.SetIterationTime(cpu_spent);
        frames.add_ms(cpu_spent * 1e3);
        walls.add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent));
        // The scene's own phase times are wall times: on a busy machine they read a little high.
        const engine::FrameTiming& timing = field.scene().last_frame_timing();
        steps.add_ms((timing.start_steps_us + timing.frame_steps_us) * 1e-3);
        physics.add_ms(timing.physics_us * 1e-3);
        fog.add_ms(fog_us(timing) * 1e-3);
        dots += static_cast<double>(field.trace_dots());
    }
    state.counters["frame_median_ms"] = frames.median_ms();
    state.counters["frame_p90_ms"] = frames.quantile_ms(0.9);
    state.counters["frame_wall_median_ms"] = walls.median_ms();
    state.counters["steps_median_ms"] = steps.median_ms();
    state.counters["physics_median_ms"] = physics.median_ms();
    state.counters["fog_median_ms"] = fog.median_ms();
    state.counters["shots"] = shots_flying / static_cast<double>(frames.size());
    state.counters["trace_dots"] = dots / static_cast<double>(frames.size());
    state.counters["objects"] = static_cast<double>(field.scene().object_count());
}

// The stream of the figures taken so far: dots that live 6 s.
void BM_BattleFrame(benchmark::State& state) { run_battle(state, bench::stream_trace_lifetime); }
// A battle as played: fewer shots, whose dots stay as long as the game keeps them.
void BM_BattleFrameLongTraces(benchmark::State& state) { run_battle(state, content::battle_tuning::trace_lifetime); }
// Five runs of each size, whose medians the table takes: the growth figure compares two sizes,
// and on a machine shared with other work one burst of load in one run would move it. Run with
// --benchmark_enable_random_interleaving=true (scripts/bench does), the runs of the sizes take
// turns, so that a slow minute slows both sides of the ratio.
BENCHMARK(BM_BattleFrame)
    ->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(700)->Arg(1000)
    ->Iterations(measured_frames)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrameLongTraces)
    ->Arg(50)->Iterations(measured_frames)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
