#include <cstdio>

#include "backend/sdl/window_app.hpp"
#include "content/scenes.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/replay/replay_verify.hpp"

int main(int argc, char** argv) {
    engine::Result<engine::Options> options = engine::parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr, "gravity-duel: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::usage_text().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("gravity-duel %.*s\n", static_cast<int>(engine::version_text().size()), engine::version_text().data());
        return 0;
    }

    engine::Engine engine;
    engine.services().resources = engine::builtin_resources();
    content::register_scenes(engine.services().scenes);

    if (!options->verify_replay.empty())
        return game::replay::verify_replay(engine, *options, content::first_scene);
    if (options->headless) return engine::run_headless(engine, *options, content::first_scene);

    return backend::sdl::run_window(engine, *options, content::first_scene);
}
