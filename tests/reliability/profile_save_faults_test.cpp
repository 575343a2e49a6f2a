#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/storage_faults.hpp"
#include "support/file_text.hpp"
#include "support/game.hpp"

namespace {

using engine::StorageFaults;
using engine::StorageStep;

struct DiskFault {
    const char* what;
    StorageFaults::Fault fault;
    const char* reason;
};

const DiskFault disk_faults[] = {
    {"disk full part-way", {StorageStep::write, ENOSPC, "Achivements", 0, -1, 9}, "the disk is full"},
    {"read-only disk", {StorageStep::open, EROFS, "Achivements"}, "the disk is read-only"},
    {"forbidden folder", {StorageStep::open, EACCES, "Achivements"}, "no permission to write"},
    {"rename refused", {StorageStep::rename, EIO, "Achivements"}, "the disk reported an error"},
};

// Progress stored while the disk lets the game down: the file on disk keeps the last progress
// that could be saved, the log says why this one could not be, and play goes on; once the disk
// works again, the next store catches up.
TEST(ProfileSaveFaults, FailedStoreKeepsTheLastSavedProgressAndPlayGoesOn) {
    for (const DiskFault& c : disk_faults) {
        SCOPED_TRACE(c.what);
        test::Game w{test::startup_setup()};
        w.open_startup();
        w.step();
        const std::string path = w.data.file("Player_Achivements.json");
        w.app().Achivements.Level_Reached = 4;
        w.app().Store_Achivements();
        const std::string saved = test::file_text(path);
        ASSERT_NE(saved.find("\"Level_Reached\":4"), std::string::npos) << saved;

        auto faults = std::make_shared<StorageFaults>();
        faults->add(c.fault);
        w.services().storage.set_faults(faults);
        w.app().Achivements.Level_Reached = 5;
        w.app().Store_Achivements();
        EXPECT_EQ(test::file_text(path), saved);
        EXPECT_EQ(test::temporaries_beside(path), 0u);
        EXPECT_TRUE(w.log_has("Could not save the profile"));
        EXPECT_TRUE(w.log_has(c.reason));
        w.step(30);
        EXPECT_EQ(w.app().Achivements.Level_Reached, 5) << "the progress in memory is not lost";

        faults->clear();
        w.app().Store_Achivements();
        EXPECT_NE(test::file_text(path).find("\"Level_Reached\":5"), std::string::npos);
    }
}

// The data folder removed under a running game (a real failure): the quit step's stores fail
// with a message and the game still ends normally; nothing is written elsewhere.
TEST(ProfileSaveFaults, RemovedDataFolderFailsTheStoresWithAMessage) {
    test::Game w{test::startup_setup()};
    w.open_startup();
    w.step();
    std::filesystem::remove_all(w.data.path());
    w.quit();
    EXPECT_TRUE(w.log_has("its folder does not exist any more"));
    EXPECT_FALSE(std::filesystem::exists(w.data.path()));
}

}  // namespace
