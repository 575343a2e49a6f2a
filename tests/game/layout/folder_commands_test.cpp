// The commands that work on the player's data folder from outside a game (importing a share
// code, solving a saved scenario) keep out of a folder that a running copy of the game holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "engine/storage/storage.hpp"
#include "game/layout/scenario_file.hpp"
#include "game/layout/scenario_import.hpp"
#include "game/layout/share_code.hpp"
#include "game/solver/solve_command.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

namespace {

/// Every file of a folder with its bytes.
std::map<std::string, std::string> files_of(const std::string& folder) {
    // The result is keyed by full path, so two snapshots are equal only when the same files hold
    // the same bytes. Directories are not recorded.
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) out[entry.path().string()] = test::file_text(entry.path().string());
    return out;
}

// Each command gets a fresh folder, engine and log, so a failure in one pass cannot colour the
// next.
TEST(FolderCommands, RefuseWhileAnotherCopyOfTheGameHoldsTheDataFolder) {
    game::GameConfig shared{"Shared", 0.0f, {{"Planet - 0", 4.0f, 20.0f, 0.3f}}};
    const struct {
        const char* option;
        std::vector<std::string> arguments;
        std::function<int(engine::Engine&, const engine::Options&)> run;
    } commands[] = {
        {"--import-scenario", {"--import-scenario", game::share_code::encode(shared)}, game::run_import_command},
        {"--solve", {"--solve", "scenario", "0"}, game::solver::run_solve_command},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.option);
        test::TempFolder folder;
        // Declared after folder, so it is destroyed before the temporary folder is.
        engine::Storage running_game(folder.path());
        engine::Log log;
        game::GamesConfig saved;
        saved.gamesConfig.push_back({"Mine", 0.0f, {{"Planet - 0", 1.0f, 20.0f, 0.3f}}});
        // Scenario 0 has to exist before the run, or the solve command could fail for want of a
        // scenario and not because of the lock.
        ASSERT_TRUE(game::ScenarioFile(running_game, log).write(saved).ok());
        ASSERT_TRUE(running_game.lock_folder());
        // Taken after the write and the lock, so whatever those two leave in the folder counts as
        // already there, and a difference later comes from the command.
        const auto before = files_of(folder.path());

        std::vector<std::string> arguments = command.arguments;
        arguments.insert(arguments.end(), {"--data-dir", folder.path()});
        engine::Engine engine;
        // The services are filled before parsing, because parse_options reads the option registry
        // held in them.
        engine.services().resources = engine::builtin_resources();
        content::register_game(engine.services());
        engine::Result<engine::Options> options = engine::parse_options(arguments, engine.services().option_registry);
        ASSERT_TRUE(options.ok()) << options.error();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = command.run(engine, *options);
        // Both captures end before the first expectation, so the streams are restored and the
        // failure messages can quote what the command printed.
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, 2) << out << err;
        // The refusal has to name the folder and the option that was run, so the search text is
        // built from both.
        EXPECT_NE(err.find("another copy of the game is using " + folder.path() + "; close it, then run " +
                           command.option + " again"),
                  std::string::npos)
            << err;
        EXPECT_EQ(out, "") << "it did its work all the same";
        EXPECT_EQ(files_of(folder.path()), before) << "it wrote into the folder the game holds";
    }
}

}  // namespace
