#include <cstdio>
#include <future>

#include "backend/sdl/background_work.hpp"
#include "backend/sdl/window_app.hpp"
#include "build_commit.hpp"
#include "content/art/art_library.hpp"
#include "content/scenes.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/app/launch_options.hpp"
#include "game/layout/scenario_import.hpp"
#include "game/replay/replay_verify.hpp"
#include "game/solver/solve_command.hpp"

int main(int argc, char** argv) {
    engine::Engine engine;
    // The game's options are known before the command line is read.
    content::register_game(engine.services());
    const engine::OptionRegistry& game_options = engine.services().option_registry;
    engine::Result<engine::Options> options = engine::parse_options(argc, argv, game_options);
    if (!options) {
        std::fprintf(stderr, "gravity-duel: %s\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(engine::usage_text(game_options).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        const std::string_view version = engine::version_text(), commit = build_commit();
        std::printf("gravity-duel %.*s (commit %.*s)\n", static_cast<int>(version.size()), version.data(),
                    static_cast<int>(commit.size()), commit.data());
        return 0;
    }

    // Before anything logs, so that --verbose shows every line from the first.
    engine.services().log.set_verbose(options->verbose);
    engine.services().resources = engine::builtin_resources();

    const game::LaunchMode mode = game::read_launch_mode(options->launch.game_options);
    if (!mode.verify_replay.empty()) return game::replay::verify_replay(engine, *options, content::first_scene);
    if (!mode.import_code.empty()) return game::run_import_command(engine, *options);
    if (!mode.solve_kind.empty()) return game::solver::run_solve_command(engine, *options);
    if (options->headless) return engine::run_headless(engine, *options, content::first_scene);

#ifndef __EMSCRIPTEN__
    // The art library (the models, and the recipes of the pictures) is built on another thread
    // while SDL and the window open; the start-up scene finds it made. The page has no threads.
    std::future<void> art_ahead = backend::sdl::start_background_work([] { content::art::art(); });
#endif
    return backend::sdl::run_window(engine, *options, content::first_scene);
}
