/*
 * Turns the solve request in the launch options into one solver run and a printed report. The
 * services are prepared first, because the layout is then looked up through them, in the built-in
 * resources or in the saved scenarios. A failure in either step ends the command with a message on
 * stderr and status 2, before any shot is fired.
 */
#include "game/solver/solve_command.hpp"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/runtime/data_folder_claim.hpp"
#include "game/app/launch_options.hpp"
#include "game/layout/scenario_file.hpp"
#include "game/solver/shot_solver.hpp"

namespace game::solver {

namespace {

// Missions count from 1 and saved scenarios from 0, so `first` is subtracted to reach the list
// index: mission 3 is entry 2, scenario 3 is entry 3. Any kind other than "mission" reads the
// saved scenarios.
engine::Result<GameConfig> layout_to_solve(engine::Services& services, const LaunchMode& mode) {
    const bool mission = mode.solve_kind == "mission";
    GamesConfig list;
    if (mission) {
        std::optional<std::string_view> text = services.resources.find("Games");
        if (!text) return engine::failure("the game has no built-in missions");
        list = GamesConfig::CreateFromJSON(std::string(*text));
    } else {
        list = ScenarioFile(services.storage, services.log).read();
    }
    const std::size_t count = list.gamesConfig.size();
    const std::int32_t first = mission ? 1 : 0;
    // Signed 64-bit arithmetic lets mission 0 become -1, which is refused below before the cast to
    // an unsigned index could turn it into a huge one.
    const std::int64_t at = static_cast<std::int64_t>(mode.solve_number) - first;
    if (at < 0 || static_cast<std::size_t>(at) >= count)
        return engine::failure("there is no " + mode.solve_kind + " " + std::to_string(mode.solve_number) +
                               ": there are " + std::to_string(count) + (mission ? " missions (1 to " : " saved scenarios (0 to ") +
                               std::to_string(static_cast<std::int64_t>(count) - 1 + first) + ")");
    return list.gamesConfig[static_cast<std::size_t>(at)];
}

}  // namespace

int run_solve_command(engine::Engine& engine, const engine::Options& options) {
    engine::Services& services = engine.services();
    // A saved scenario is read from the player's folder, which a running game may be rewriting
    // (or about to keep aside); the built-in missions need no folder of their own.
    const LaunchMode mode = read_launch_mode(options.launch.game_options);
    const engine::Status ready = mode.solve_kind == "scenario" ? engine::claim_data_folder(options, services, "--solve")
                                                               : engine::apply_options(options, services);
    if (!ready) {
        std::fprintf(stderr, "gravity-duel: --solve: %s\n", ready.error().c_str());
        return 2;
    }
    engine::Result<GameConfig> layout = layout_to_solve(services, mode);
    if (!layout) {
        std::fprintf(stderr, "gravity-duel: --solve: %s\n", layout.error().c_str());
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    // The default grid is used, 121 headings by 7 strengths, so 847 aims are fired.
    const SolveReport report = solve(services.scenes, services.resources, *layout);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%s %d: %s\n%stime: %.2f s\n", mode.solve_kind.c_str(), mode.solve_number, layout->name.c_str(),
                describe(report).c_str(), took.count());
    // A layout on which no aim wins is still a completed run and returns 0.
    return 0;
}

}  // namespace game::solver
