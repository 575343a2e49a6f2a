// The art library must be ready in well under a second at start-up; its large textures are
// painted later, by the first frame that shows them.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/art/art_library.hpp"
#include "content/art/noise_textures.hpp"

namespace {

void BM_BuildArtLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(content::art::build_art_library());
}
BENCHMARK(BM_BuildArtLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OneBackground(benchmark::State& state) {
    const content::art::BackgroundStyle style{"Bench", {0.01f, 0.01f, 0.03f, 1}, {0.1f, 0.2f, 0.4f, 1},
                                              {0.3f, 0.1f, 0.4f, 1}, 0.6f, 5.0f, 11};
    for (auto _ : state) benchmark::DoNotOptimize(content::art::background(style, 512, 256));
}
BENCHMARK(BM_OneBackground)->Unit(benchmark::kMillisecond);

void BM_OnePlanetSurface(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(content::art::planet_surface(content::art::PlanetSurface::rocky, 256, 128, 7));
}
BENCHMARK(BM_OnePlanetSurface)->Unit(benchmark::kMillisecond);

// What the first frame of a battle paints: its background at full size and the planet surfaces.
void BM_PaintABattlesTextures(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<content::art::ArtLibrary>(content::art::build_art_library());
        state.ResumeTiming();
        library->backgrounds.front()->ensure_painted();
        for (const auto& material : library->planet_materials) material->texture("_MainTex")->ensure_painted();
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintABattlesTextures)->Unit(benchmark::kMillisecond);

}  // namespace
