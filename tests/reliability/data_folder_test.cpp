// The built game on data folders that cannot be used, or that another copy holds, and quit by
// the signals a desktop sends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/json.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

#ifndef GD_GAME
#error "GD_GAME must name the built game"
#endif

namespace {

namespace fs = std::filesystem;

// Starts the game headless with `arguments` and the environment `environment` added; its
// stderr goes to `errors`.
pid_t start_game(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::string& errors) {
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    if (FILE* err = std::freopen(errors.c_str(), "w", stderr); err == nullptr) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(GD_GAME), const_cast<char*>("--headless"),
                            const_cast<char*>("--no-analytics")};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(GD_GAME, argv.data());
    ::_exit(127);
}

int exit_status(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

int run_game(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
             const std::string& errors) {
    return exit_status(start_game(arguments, environment, errors));
}

// Waits until the game has taken its data folder (its log file is there), and a little more
// for its first scene.
bool started(const std::string& log) {
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fs::exists(log)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            return true;
        }
    }
    return false;
}

TEST(DataFolder, UnusableDefaultFolderStillPlaysAndAnExplicitOneIsAnError) {
    test::TempFolder folder;
    const std::string not_a_folder = folder.write("a-file", "");
    const std::string errors = folder.file("stderr");
    EXPECT_EQ(run_game({"--frames", "30", "--verbose"},
                       {"XDG_DATA_HOME=" + not_a_folder, "HOME=" + not_a_folder}, errors), 0)
        << test::file_text(errors);
    EXPECT_NE(test::file_text(errors).find("progress is not saved"), std::string::npos) << test::file_text(errors);
    EXPECT_EQ(run_game({"--frames", "30", "--data-dir", not_a_folder + "/game"}, {}, errors), 2);
    EXPECT_NE(test::file_text(errors).find("cannot make the data folder"), std::string::npos) << test::file_text(errors);
}

// Two copies on one folder: the second plays without saving and leaves the first's files alone;
// a hang-up quits the first through its quit step, which saves, and the log of the run is kept.
TEST(DataFolder, SecondCopyDoesNotSaveAndHangUpRunsTheQuitStep) {
    test::TempFolder data;
    const std::string errors = data.file("stderr");
    const std::string log = data.file("gravity-duel.log");
    pid_t first = start_game({"--frames", "100000000", "--data-dir", data.path()}, {}, data.file("first-stderr"));
    ASSERT_GT(first, 0);
    ASSERT_TRUE(started(log));
    const std::string achievements = data.write("Player_Achivements.json", R"({"Level_Reached":3,"Maximum_Level_Possible":21})");

    EXPECT_EQ(run_game({"--frames", "30", "--data-dir", data.path(), "--verbose"}, {}, errors), 0);
    EXPECT_NE(test::file_text(errors).find("another copy of the game"), std::string::npos) << test::file_text(errors);
    EXPECT_EQ(test::file_text(achievements), R"({"Level_Reached":3,"Maximum_Level_Possible":21})");
    EXPECT_FALSE(fs::exists(data.file("Player_Settings.json"))) << "the second copy saved at its quit";

    ::kill(first, SIGHUP);
    EXPECT_EQ(exit_status(first), 0) << "the hang-up killed the game";
    EXPECT_TRUE(fs::exists(data.file("Player_Settings.json"))) << "the quit step did not run";
    EXPECT_EQ(test::file_text(achievements), R"({"Level_Reached":3,"Maximum_Level_Possible":21})");
    EXPECT_EQ(test::file_text(log).find("another copy"), std::string::npos)
        << "the first copy's log is its own: the second one does not write over it";
}

// The last whole line of a dump written line by line; "" before the first one.
std::string last_dump_line(const std::string& path) {
    const std::string text = test::file_text(path);
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return {};
    const std::size_t start = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    return start == std::string::npos ? text.substr(0, end) : text.substr(start + 1, end - start - 1);
}

// Kills and reaps a copy that a failed assertion would otherwise leave stopped for ever.
struct KilledAtExit {
    pid_t pid;
    ~KilledAtExit() {
        if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
    }
};

std::vector<std::string> scenario_names(const std::string& path) {
    std::vector<std::string> names;
    engine::Result<engine::Json> saved = engine::parse_json(test::file_text(path));
    if (!saved.ok()) return {"unreadable: " + saved.error()};
    for (const engine::Json& scenario : saved->at("gamesConfig")) names.push_back(scenario.at("name").get<std::string>());
    return names;
}

// The creator saves an edit at the place in the list where it opened the scenario. One copy
// opens the second of three scenarios, a second copy removes the first, then the first copy
// saves: were both to write, the edit would land on the third scenario, which would be lost.
// The second copy writes nothing, so the edit stays on the scenario it was made to.
TEST(DataFolder, SecondCopyRemovingAScenarioCannotMoveTheFirstCopysEditOntoAnother) {
    test::TempFolder data;
    const std::string scenarios = data.write(
        "CustomGames.json",
        R"({"gamesConfig":[{"name":"Alpha","difficulty":0,"planets":[{"name":"Planet - 0","x":-5,"z":10,"scale":0.25}]},)"
        R"({"name":"Bravo","difficulty":0,"planets":[{"name":"Planet - 0","x":0,"z":20,"scale":0.3}]},)"
        R"({"name":"Charlie","difficulty":0,"planets":[{"name":"Planet - 0","x":10,"z":32,"scale":0.2}]}]})");
    const std::string list = "Canvas/Creator_Menu/Ventana/Scenario_Selector/ScenarioList/";
    // The save comes long after the opening, so that the editing copy is stopped in between.
    constexpr int save_frame = 8000;
    const std::string edit = data.write("edit.script", "10 click Canvas/Main/Buttons/Creator\n"
                                                       "14 click " + list + "Scenario_2/Edit\n" +
                                                       std::to_string(save_frame) + " click GUI Objects/Name/InputField\n" +
                                                       std::to_string(save_frame + 1) + " text Bravo edited\n" +
                                                       std::to_string(save_frame + 3) + " click GUI Objects/Save\n" +
                                                       std::to_string(save_frame + 10) + " quit\n");
    const std::string remove = data.write("remove.script", "10 click Canvas/Main/Buttons/Creator\n"
                                                           "14 click " + list + "Remove_1\n");
    const std::string dump = data.file("editor-dump.jsonl");
    pid_t editor = start_game({"--data-dir", data.path(), "--script", edit, "--dump", dump, "--dump-every", "500"}, {},
                              data.file("editor-stderr"));
    ASSERT_GT(editor, 0);
    KilledAtExit editor_guard{editor};
    bool editing = false;
    for (int i = 0; i < 30000 && !editing; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::Result<engine::Json> state = engine::parse_json(last_dump_line(dump));
        editing = state.ok() && state->at("scene") == "Level - Creator" && state->at("AppManager").at("Custom_Scenario") == 1;
    }
    ::kill(editor, SIGSTOP);
    ASSERT_TRUE(editing) << "the editing copy did not open the second scenario";
    engine::Result<engine::Json> stopped_at = engine::parse_json(last_dump_line(dump));
    ASSERT_TRUE(stopped_at.ok());
    ASSERT_LT(stopped_at->at("frame").get<int>(), save_frame) << "the editing copy was not stopped before its save";

    const std::string errors = data.file("remover-stderr");
    EXPECT_EQ(run_game({"--frames", "30", "--data-dir", data.path(), "--script", remove, "--verbose"}, {}, errors), 0)
        << test::file_text(errors);
    EXPECT_NE(test::file_text(errors).find("another copy of the game"), std::string::npos) << test::file_text(errors);
    EXPECT_EQ(scenario_names(scenarios), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}))
        << "the second copy removed a scenario";

    ::kill(editor, SIGCONT);
    EXPECT_EQ(exit_status(editor), 0) << test::file_text(data.file("editor-stderr"));
    editor_guard.pid = -1;
    EXPECT_EQ(scenario_names(scenarios), (std::vector<std::string>{"Alpha", "Bravo edited", "Charlie"}));
}

}  // namespace
