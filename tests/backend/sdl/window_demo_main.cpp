// The renderer's demo scene as a program of its own, with the game's command line: for
// screenshots (scripts/screenshot with GD_BINARY pointing here) and for trying the window by hand.
#include <cstdio>

#include "backend/sdl/window_app.hpp"
#include "demo_scene.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/options.hpp"

int main(int argc, char** argv) {
    engine::Result<engine::Options> options = engine::parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "window-demo: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::usage_text().c_str(), stdout);
        return 0;
    }
    engine::Engine engine;
    demo::register_scene(engine.services().scenes);
    if (options->headless) return engine::run_headless(engine, *options, demo::scene_name);
    return backend::sdl::run_window(engine, *options, demo::scene_name);
}
