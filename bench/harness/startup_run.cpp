#include "harness/startup_run.hpp"

#include <chrono>

#include "content/scenes.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/startup_manager.hpp"

namespace bench {

namespace {

constexpr const char* menu = game::StartupManager::main_menu;
// Far more than the start-up's bounded wait for the analytics client.
constexpr std::uint64_t frame_limit = 1000;

bool startup_finished(engine::Scene& scene) {
    engine::SceneObject* holder = scene.find_by_name("StartupManager");
    auto* startup = holder != nullptr ? holder->find<game::StartupManager>() : nullptr;
    return startup == nullptr || startup->finished();
}

}  // namespace

StartRun start_to_menu(const std::string& data_folder) {
    const auto began = std::chrono::steady_clock::now();
    StartRun run;
    engine::Engine engine;
    engine.services().resources = engine::Resources(engine::embedded_resources);
    content::register_game(engine.services());
    engine::Options options;
    options.headless = true;
    options.frames = frame_limit;
    options.data_dir = data_folder;
    engine::Driver driver(engine, options);
    if (!driver.start(content::first_scene)) return run;
    // Without the menus built in, the start-up's request to open the menu is as far as a start
    // gets: the first frame after it stands in for the menu's first frame.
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
    run.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    run.frames = engine.services().clock.frame();
    run.reached_menu = has_menu && reached && engine.scene().active_name() == menu;
    driver.finish();
    return run;
}

}  // namespace bench
