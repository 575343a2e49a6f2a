/*
 * Adds the scenario of a share code to the saved list, for the command line. The code is decoded
 * before the scenario file is opened; then the whole list is read, extended at its end and written
 * back. The command claims the data folder before that, because the list is replaced whole and a
 * save made by a running game in between would be lost. A failure comes back as text and ends on
 * stderr with status 2.
 */
#include "game/layout/scenario_import.hpp"

#include <cstdio>

#include "engine/runtime/data_folder_claim.hpp"
#include "game/app/launch_options.hpp"
#include "game/layout/scenario_file.hpp"
#include "game/layout/share_code.hpp"

namespace game {

engine::Result<std::size_t> import_scenario(const engine::Storage& storage, engine::Log& log, std::string_view code) {
    engine::Result<GameConfig> scenario = share_code::decode(code);
    if (!scenario) {
        log.warning("Scenario code not imported: " + scenario.error());
        return engine::failure(scenario.error());
    }
    ScenarioFile file(storage, log);
    GamesConfig games = file.read();
    games.gamesConfig.push_back(std::move(*scenario));
    if (engine::Status written = file.write(games); !written)
        return engine::failure("the scenario could not be saved: " + written.error());
    // The new entry is the last one: with three scenarios saved before, the size is now 4 and the
    // number returned is 3.
    return games.gamesConfig.size() - 1;
}

int run_import_command(engine::Engine& engine, const engine::Options& options) {
    engine::Services& services = engine.services();
    // A running game could be writing the saved scenarios at this very moment.
    if (engine::Status claimed = engine::claim_data_folder(options, services, "--import-scenario"); !claimed) {
        std::fprintf(stderr, "gravity-duel: --import-scenario: %s\n", claimed.error().c_str());
        return 2;
    }
    engine::Result<std::size_t> added = import_scenario(services.storage, services.log, read_launch_mode(options.launch.game_options).import_code);
    if (!added) {
        std::fprintf(stderr, "gravity-duel: --import-scenario: %s\n", added.error().c_str());
        return 2;
    }
    std::printf("imported as scenario %zu\n", *added);
    return 0;
}

}  // namespace game
