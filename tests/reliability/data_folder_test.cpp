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

}  // namespace
