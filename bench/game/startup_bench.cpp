// Wall time of a headless start: the engine is made, the driver starts the start-up scene, and
// frames run until the first frame of "Menu - Main" has run. Each run starts on a fresh data
// folder, as a first start on a device does.
#include <benchmark/benchmark.h>

#include <chrono>

#include "content/scenes.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/startup_manager.hpp"
#include "harness/frame_stats.hpp"
#include "support/temp_folder.hpp"

namespace {

constexpr const char* menu = game::StartupManager::main_menu;
// Far more than the start-up's bounded wait for the analytics client.
constexpr std::uint64_t frame_limit = 1000;

bool startup_finished(engine::Scene& scene) {
    engine::SceneObject* holder = scene.find_by_name("StartupManager");
    auto* startup = holder != nullptr ? holder->find<game::StartupManager>() : nullptr;
    return startup == nullptr || startup->finished();
}

struct Start {
    std::uint64_t frames = 0;
    bool menu_built_in = false;
};

Start start_to_menu(const std::string& data_folder) {
    engine::Engine engine;
    engine.services().resources = engine::Resources(engine::embedded_resources);
    content::register_scenes(engine.services().scenes);
    engine::Options options;
    options.headless = true;
    options.frames = frame_limit;
    options.data_dir = data_folder;
    engine::Driver driver(engine, options);
    if (!driver.start(content::first_scene)) return {};
    // Until the menus are built in, the start-up's request to open the menu is as far as a
    // start gets: the first frame after it stands in for the menu's first frame.
    const bool has_menu = engine.services().scenes.find(menu) != nullptr;
    bool reached = false;
    for (;;) {
        engine.services().input.begin_frame();
        driver.feed_scripted_input();
        const bool last = reached;
        engine.step();
        if (driver.after_step() || last) break;
        reached = has_menu ? engine.scene().active_name() == menu : startup_finished(engine.scene());
    }
    driver.finish();
    return {engine.services().clock.frame(), has_menu};
}

void BM_StartupToMenu(benchmark::State& state) {
    bench::FrameStats runs;
    Start start;
    for (auto _ : state) {
        test::TempFolder data;
        const auto began = std::chrono::steady_clock::now();
        start = start_to_menu(data.path());
        const auto spent = std::chrono::steady_clock::now() - began;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        runs.add(std::chrono::duration_cast<std::chrono::nanoseconds>(spent));
    }
    state.counters["median_ms"] = runs.median_ms();
    state.counters["frames"] = static_cast<double>(start.frames);
    state.counters["menu_built_in"] = start.menu_built_in ? 1.0 : 0.0;
}
BENCHMARK(BM_StartupToMenu)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
