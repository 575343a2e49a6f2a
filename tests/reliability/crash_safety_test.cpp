#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "reliability/save_record.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

#ifndef GD_SAVE_LOOP
#error "GD_SAVE_LOOP must name the save-loop helper program"
#endif

namespace {

// Starts the save loop on `path`; returns its pid once it is about to save, or -1.
pid_t start_save_loop(const std::string& path, const char* saves = nullptr) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ready[1], STDOUT_FILENO);
        ::close(ready[0]);
        ::close(ready[1]);
        const char* program = GD_SAVE_LOOP;
        if (saves != nullptr)
            ::execl(program, program, path.c_str(), saves, static_cast<char*>(nullptr));
        else
            ::execl(program, program, path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    ssize_t n = pid > 0 ? ::read(ready[0], &byte, 1) : -1;
    ::close(ready[0]);
    if (n != 1 && pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

// A save killed at any moment leaves the old file or the new one, never a mix, and whatever it
// leaves behind does not stop the next save.
TEST(CrashSafety, SaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    test::TempFolder folder;
    const std::string path = folder.write("Player_Achivements.json", test::make_save_record(0));
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delay_us(0, 20000);

    const int wanted_kills = 200;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    int kills = 0;
    int mid_save = 0;  // kills that left a temporary behind: the save was under way
    std::size_t leftovers = 0;
    std::uint64_t last = 0;
    for (; kills < wanted_kills && std::chrono::steady_clock::now() < deadline; ++kills) {
        pid_t pid = start_save_loop(path);
        ASSERT_GT(pid, 0) << "the save loop did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save loop stopped by itself with status " << status;

        std::optional<std::uint64_t> sequence = test::read_save_record(test::file_text(path));
        ASSERT_TRUE(sequence) << "kill " << kills << " left a torn file: " << test::file_text(path).substr(0, 80);
        ASSERT_GE(*sequence, last) << "kill " << kills << " brought back an older save";
        last = *sequence;
        if (std::size_t now = test::temporaries_beside(path); now > leftovers) {
            ++mid_save;
            leftovers = now;
        }
    }
    std::cout << "[ figures  ] " << kills << " kills, " << mid_save << " in the middle of a save, " << last
              << " saves made\n";
    RecordProperty("kills", kills);
    RecordProperty("mid_save_kills", mid_save);
    EXPECT_GE(kills, 50) << "too few kills within the time bound to say anything";
    EXPECT_GT(mid_save, 0) << "no kill landed while a save was under way: the test proved nothing";

    // A left-over temporary does not get in the way of the next run's saves.
    pid_t pid = start_save_loop(path, "3");
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(test::read_save_record(test::file_text(path)), last + 3);
    EXPECT_EQ(test::temporaries_beside(path), leftovers) << "a finished save leaves no temporary of its own";
}

}  // namespace
