// Timed destruction of trace dots (Scene::destroy_after): a steady crowd of N dots, each living
// the trace template's lifetime, with as many made as expire every frame. The cost of a frame
// must follow the dots that come and go, not the crowd.
#include <benchmark/benchmark.h>

#include "content/templates/battle_templates.hpp"
#include "engine/scene/scene.hpp"
#include "support/test_engine.hpp"

namespace {

// The dots live 6 s, as when the figures of this benchmark were first taken.
constexpr float lifetime = 6.0f;
constexpr int lifetime_frames = static_cast<int>(lifetime * 60.0f);

void BM_TraceTurnover(benchmark::State& state) {
    const auto crowd = static_cast<int>(state.range(0));
    const int per_frame = crowd / lifetime_frames;
    test::TestEngine t;
    const engine::ObjectTemplate dot = content::trace_template(0, lifetime);
    auto spawn = [&] {
        for (int i = 0; i < per_frame; ++i) t.scene().instantiate(dot, engine::vec3(0.0f), engine::vec3(0.0f)).set_tag("Trace");
    };
    for (int frame = 0; frame < lifetime_frames + 60; ++frame) {
        spawn();
        t.step();
    }
    for (auto _ : state) {
        spawn();
        t.step();
    }
    state.counters["dots"] = static_cast<double>(t.scene().count_with_tag("Trace"));
    state.counters["expiring_per_frame"] = per_frame;
}
BENCHMARK(BM_TraceTurnover)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
