// Name and tag lookups, which every shot makes every frame: their cost must not grow with the
// number of objects in the scene (tens of thousands of trace dots among them).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/scene.hpp"
#include "support/test_engine.hpp"

namespace {

// A battle's mix: a few planets, ships and managers among many trace dots.
void fill(engine::Scene& scene, int objects) {
    for (int i = 0; i < 9; ++i) scene.create("Planet - " + std::to_string(i)).set_tag("Obstacle_Planet");
    scene.create("Spaceship").set_tag("Spaceship_Playable_1");
    scene.create("Spaceship").set_tag("Spaceship_Playable_2");
    scene.create("GameManager");
    for (int i = 12; i < objects; ++i) scene.create("Trace").set_tag("Trace");
}

void BM_FindAllByTag(benchmark::State& state) {
    test::TestEngine t;
    fill(t.scene(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(t.scene().find_all_by_tag("Obstacle_Planet"));
}
BENCHMARK(BM_FindAllByTag)->Arg(1000)->Arg(100000);

void BM_FindByTag(benchmark::State& state) {
    test::TestEngine t;
    fill(t.scene(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(t.scene().find_by_tag("Spaceship_Playable_2"));
}
BENCHMARK(BM_FindByTag)->Arg(1000)->Arg(100000);

void BM_FindByName(benchmark::State& state) {
    test::TestEngine t;
    fill(t.scene(), static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(t.scene().find_by_name("GameManager"));
}
BENCHMARK(BM_FindByName)->Arg(1000)->Arg(100000);

}  // namespace
