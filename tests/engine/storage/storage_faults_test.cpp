/*
 * Drives engine::Storage through saves, appends, reads and set-asides that fail, and checks what
 * is left on disk and what the error text says. Most failures come from a StorageFaults object
 * that the test shares with the storage: the test arms it after any set-up save, runs one call,
 * then reads the count of injected faults or clears it. One test uses a real failure instead, by
 * removing the data folder. The checks compare exact file contents, so a partly replaced file
 * would show up as well as a lost one.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/storage.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

namespace {

using engine::Storage;
using engine::StorageFaults;
using engine::StorageStep;

struct FailedSave {
    const char* what;
    StorageFaults::Fault fault;
    /// Words the message must hold besides the file's path.
    const char* reason;
};

// Each way a disk lets a save down. Root in CI writes through permission bits, so read-only
// and forbidden folders are injected rather than made with chmod.
const FailedSave failed_saves[] = {
    {"disk full part-way through", {StorageStep::write, ENOSPC, "", 0, -1, 7}, "the disk is full"},
    {"disk full before any byte", {StorageStep::write, ENOSPC}, "the disk is full"},
    {"read-only disk", {StorageStep::open, EROFS}, "the disk is read-only"},
    {"forbidden folder", {StorageStep::open, EACCES}, "no permission to write"},
    {"flush to disk fails", {StorageStep::sync, EIO}, "the disk reported an error"},
    {"close reports a late error", {StorageStep::close, EIO}, "the disk reported an error"},
    {"rename does not go through", {StorageStep::rename, EXDEV}, "cannot replace"},
};

TEST(StorageFaults, FailedSaveKeepsThePreviousFileAndSaysWhy) {
    // Each case gets its own folder and storage, so neither files nor armed faults carry over to
    // the next one.
    for (const FailedSave& c : failed_saves) {
        SCOPED_TRACE(c.what);
        test::TempFolder folder;
        Storage storage(folder.path());
        std::string path = folder.file("Player_Settings.json");
        // This save runs before any fault is armed, so there is known content for the failed save
        // to endanger.
        ASSERT_TRUE(storage.write_text(path, "{\"old\":1}"));

        auto faults = std::make_shared<StorageFaults>();
        faults->add(c.fault);
        storage.set_faults(faults);
        engine::Status saved = storage.write_text(path, "{\"new\":22222222222}");
        ASSERT_FALSE(saved);
        // A count of one ties the failure to the injected fault and shows that the save did not
        // run into it a second time.
        EXPECT_EQ(faults->injected(), 1);
        EXPECT_NE(saved.error().find(path), std::string::npos) << saved.error();
        EXPECT_NE(saved.error().find(c.reason), std::string::npos) << saved.error();

        EXPECT_EQ(test::file_text(path), "{\"old\":1}");
        EXPECT_EQ(test::temporaries_beside(path), 0u) << "a failed save leaves no half-written file behind";

        // The disk works again: the next save goes through as if nothing had happened.
        faults->clear();
        // This text is shorter than the one that failed, so bytes left over from the failed save
        // would break the exact comparison below.
        ASSERT_TRUE(storage.write_text(path, "{\"new\":3}"));
        EXPECT_EQ(test::file_text(path), "{\"new\":3}");
    }
}

TEST(StorageFaults, FaultsCountSkipsAndTimesAndMatchPaths) {
    test::TempFolder folder;
    Storage storage(folder.path());
    auto faults = std::make_shared<StorageFaults>();
    // The second save of the settings fails twice; the achievements are never touched.
    faults->add({StorageStep::open, ENOSPC, "Settings", 1, 2});
    storage.set_faults(faults);
    const std::string settings = folder.file("Player_Settings.json");
    const std::string achievements = folder.file("Player_Achivements.json");
    const bool expected[] = {true, false, false, true, true};
    // Trace for the settings file: the first open is skipped (1), the next two fail (2), then the
    // fault is used up and saves work again. The achievements path does not contain "Settings", so
    // the saves in between use up neither the skip nor the failures.
    for (bool works : expected) {
        EXPECT_EQ(static_cast<bool>(storage.write_text(settings, "{}")), works);
        EXPECT_TRUE(storage.write_text(achievements, "{}"));
    }
    EXPECT_EQ(faults->injected(), 2);
}

TEST(StorageFaults, RemovedFolderFailsEverySaveUntilItIsBack) {
    test::TempFolder parent;
    const std::string data = parent.file("data");
    // The folder is not there yet; the save below can succeed because constructing the storage
    // makes it.
    Storage storage(data);
    const std::string path = data + "/CustomGames.json";
    ASSERT_TRUE(storage.write_text(path, "{\"gamesConfig\":[]}"));

    std::filesystem::remove_all(data);  // a real failure: the open itself fails
    engine::Status saved = storage.write_text(path, "{\"gamesConfig\":[{}]}");
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find("its folder does not exist any more"), std::string::npos) << saved.error();
    EXPECT_FALSE(std::filesystem::exists(data)) << "a save never makes up a folder the player removed";
    // Appending follows the same rule as saving: it fails rather than making the folder again.
    EXPECT_FALSE(storage.append_text(data + "/log.jsonl", "{}\n"));

    // Setting the folder again, even to the same path, is what brings it back; no other step
    // stands between the failures above and the save that works below.
    storage.set_data_folder(data);
    EXPECT_TRUE(storage.write_text(path, "{\"gamesConfig\":[{}]}"));
}

TEST(StorageFaults, AppendReadAndKeepAsideFailCleanly) {
    test::TempFolder folder;
    Storage storage(folder.path());
    const std::string path = folder.write("CustomGames.json", "not json");
    auto faults = std::make_shared<StorageFaults>();
    // The storage and the test hold the same object, so each later clear() and fail() takes effect
    // without another set_faults().
    storage.set_faults(faults);

    faults->fail(StorageStep::read, EIO);
    engine::Result<std::string> text = storage.read_text(path);
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find("cannot read " + path), std::string::npos) << text.error();

    // Clearing first leaves one armed fault per call, so each error message can be tied to its own
    // step.
    faults->clear();
    faults->fail(StorageStep::keep_aside, EROFS);
    engine::Result<std::string> aside = storage.keep_aside(path);
    ASSERT_FALSE(aside);
    EXPECT_NE(aside.error().find("cannot keep " + path + " aside"), std::string::npos) << aside.error();
    EXPECT_EQ(test::file_text(path), "not json") << "a file that could not be moved stays where it was";

    faults->clear();
    faults->fail(StorageStep::open, ENOSPC);
    // An append passes through the same open step as a save, so a fault on that step reaches it
    // and gives the same reason text.
    engine::Status appended = storage.append_text(folder.file("lines.jsonl"), "{}\n");
    ASSERT_FALSE(appended);
    EXPECT_NE(appended.error().find("the disk is full"), std::string::npos) << appended.error();
}

}  // namespace
