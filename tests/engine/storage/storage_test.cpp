/*
 * Checks engine::Storage against real files: whole-file saves, bounded reads, rotating appends,
 * damaged files set aside, the folder lock and the hook run after a save. Files are planted
 * directly in a temporary folder, the storage is called, and the folder is then read back without
 * going through the storage. Several tests copy a Storage, because copies share the hook, the stop
 * on writing and the lock. Modes, symbolic links and sparse files are set up through POSIX calls
 * and std::filesystem.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/storage.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

namespace {

TEST(Storage, StrayTemporaryFromACrashNeitherBlocksNorLeaksIntoTheNextSave) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.write("Player_Achivements.json", "{\"Level_Reached\":4}");
    // What a save killed half-way leaves: a longer, cut-off temporary beside the file.
    folder.write("Player_Achivements.json.tmp", "{\"Level_Reached\":5,\"Maximum_Level_Possible\":2");
    EXPECT_EQ(*storage.read_text(path), "{\"Level_Reached\":4}") << "the temporary is never read";

    ASSERT_TRUE(storage.write_text(path, "{\"Level_Reached\":6}"));
    EXPECT_EQ(test::file_text(path), "{\"Level_Reached\":6}");
    // The stray file still being there shows that the save wrote through a temporary of another
    // name, and the count of one shows that its own temporary is gone.
    EXPECT_EQ(test::temporaries_beside(path), 1u) << "only the stray one is left";
}

TEST(Storage, KeepAsideTakesTheFirstFreeNameAndNeverOverwritesAnEarlierCopy) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.write("CustomGames.json", "second damage");
    folder.write("CustomGames.json.corrupt-1", "first damage");

    // The name ending in 1 is taken, so the search goes on to 2. Both contents are checked below,
    // since a rename over the first copy would lose the earlier damage without an error.
    engine::Result<std::string> aside = storage.keep_aside(path);
    ASSERT_TRUE(aside) << aside.error();
    EXPECT_EQ(*aside, path + ".corrupt-2");
    EXPECT_EQ(test::file_text(path + ".corrupt-1"), "first damage");
    EXPECT_EQ(test::file_text(path + ".corrupt-2"), "second damage");
    // The file is moved, not copied, so its old name is free for a fresh save.
    EXPECT_FALSE(storage.exists(path));
}

namespace fs = std::filesystem;

// The mask drops the file type bits and keeps the permission, set-id and sticky bits, so a result
// compares directly with a value such as 0700. If stat fails, the zeroed struct makes the result
// 0, which matches no mode expected here. Links are followed.
mode_t mode_of(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// A link planted in the data folder at any name a save or an append might use never leads a
// write to the file it points at, outside the folder.
TEST(Storage, PlantedLinksAreNeverWrittenThrough) {
    test::TempFolder folder;
    test::TempFolder outside;
    const std::string victim = outside.write("victim", "precious");
    engine::Storage storage(folder.path());
    const std::string save = folder.file("CustomGames.json");
    for (const char* name : {"CustomGames.json.tmp", "Player_Settings.json.tmp", "analytics.jsonl"})
        fs::create_symlink(victim, folder.file(name));

    // Both saves must succeed although a link sits at a likely temporary name: the link is neither
    // followed nor allowed to block the save. The append differs because the link is at its own
    // target, so it has to be refused.
    ASSERT_TRUE(storage.write_text(save, "{}"));
    ASSERT_TRUE(storage.write_text(folder.file("Player_Settings.json"), "{}"));
    engine::Status appended = storage.append_text(folder.file("analytics.jsonl"), "{\"event\":1}\n");
    EXPECT_FALSE(appended);
    EXPECT_NE(appended.error().find("symbolic link"), std::string::npos) << appended.error();
    EXPECT_EQ(test::file_text(victim), "precious");
    EXPECT_EQ(test::file_text(save), "{}");
}

TEST(Storage, SaveKeepsTheModeOfTheFileItReplacesAndMadeFoldersArePrivate) {
    test::TempFolder folder;
    // The constructor makes each missing level of the path. The outermost and the innermost are
    // checked, since a private last folder alone would leave the ones above it open.
    engine::Storage storage(folder.file("made/for/the/game"));
    EXPECT_EQ(mode_of(folder.file("made")), 0700u);
    EXPECT_EQ(mode_of(storage.data_folder()), 0700u);
    const std::string path = storage.data_folder() + "/Player_Achivements.json";
    ASSERT_TRUE(storage.write_text(path, "{}"));
    ::chmod(path.c_str(), 0600);
    // A save puts a new file in place of the old one, so the mode set by chmod survives only if
    // the save carries it over.
    ASSERT_TRUE(storage.write_text(path, "{\"Level_Reached\":2}"));
    EXPECT_EQ(mode_of(path), 0600u);
}

// However many copies earlier runs kept, a new one takes a name of its own.
TEST(Storage, KeepAsideNeverRunsOutOfNames) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    // Names 1 to 1000 are taken, so the first free one is 1001; a search with a fixed limit at or
    // below 1000 would fail here.
    for (int n = 1; n <= 1000; ++n) folder.write("Player_Settings.json.corrupt-" + std::to_string(n), "old");
    const std::string path = folder.write("Player_Settings.json", "new damage");
    engine::Result<std::string> aside = storage.keep_aside(path);
    ASSERT_TRUE(aside) << aside.error();
    EXPECT_EQ(*aside, path + ".corrupt-1001");
    EXPECT_EQ(test::file_text(*aside), "new damage");
    EXPECT_EQ(test::file_text(path + ".corrupt-1000"), "old");
}

// An 8 GiB sparse file costs nothing on disk; reading it whole would exhaust memory.
TEST(Storage, HugeFileIsRefusedWithoutBeingRead) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.write("CustomGames.json", "");
    // Extending the file with truncate gives it a size of 8 * 2^30 = 8589934592 bytes without
    // writing data. The shift is done in long long because the result does not fit in a 32-bit
    // int.
    ASSERT_EQ(::truncate(path.c_str(), 8ll << 30), 0);
    engine::Result<std::string> text = storage.read_text(path);
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find("larger than 4 MiB"), std::string::npos) << text.error();
}

TEST(Storage, AppendRotatesToOnePreviousFileAtItsLimit) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.file("analytics.jsonl");
    // Each line is 2 bytes and the limit is 10, so a file holds five lines and the sixth starts a
    // new one. Thirty lines fill six files in turn: the last five, digits 5 to 9, are in the
    // current file, and the five before them, digits 0 to 4, are in the ".1" file. Earlier ones
    // are dropped.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(storage.append_text(path, std::to_string(i % 10) + "\n", 10));
    EXPECT_EQ(test::file_text(path), "5\n6\n7\n8\n9\n");
    EXPECT_EQ(test::file_text(path + ".1"), "0\n1\n2\n3\n4\n");
    EXPECT_FALSE(fs::exists(path + ".1.1"));
}

// Two copies of the game on one folder: the second learns it, and its writes stop.
TEST(Storage, FolderLockIsHeldByOneStorageAtATime) {
    test::TempFolder folder;
    engine::Storage first(folder.path());
    engine::Storage second(folder.path());
    ASSERT_TRUE(first.lock_folder());
    // Both storages live in one process, so the lock has to tell one storage from another and not
    // just one process from another.
    engine::Status refused = second.lock_folder();
    ASSERT_FALSE(refused);
    EXPECT_TRUE(second.held_by_another_copy());
    EXPECT_NE(refused.error().find("another copy of the game"), std::string::npos) << refused.error();

    second.stop_writing(refused.error());
    // The copy is taken after stop_writing, so its refused save below shows that the stop goes
    // along with a copy.
    engine::Storage copy = second;
    const std::string path = folder.file("Player_Achivements.json");
    EXPECT_FALSE(copy.write_text(path, "{}"));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(first.write_text(path, "{}"));

    { engine::Storage gone = std::exchange(first, engine::Storage(folder.path())); }
    // In the block above, exchange moves the locked storage into a local that ends with the block,
    // and first gets a new storage that never took the lock. The lock is then free, although
    // second still exists, because second was refused it.
    EXPECT_TRUE(engine::Storage(folder.path()).lock_folder()) << "the lock goes with the last copy that held it";
}

TEST(Storage, SavedHookRunsOnceTheNewFileIsInPlaceAndNeverForAFailedSave) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.file("Player_Settings.json");
    // What the hook sees is what a copy of the folder taken then would hold.
    std::vector<std::string> seen;
    // The hook captures by reference, so seen and path must outlive each storage that may call it.
    // It reads the file at the moment of the call, so running before the rename would record the
    // old content.
    storage.set_on_saved([&] { seen.push_back(test::file_text(path)); });
    // Copied after the hook is set: a save through the copy must reach the same hook.
    engine::Storage copy = storage;

    ASSERT_TRUE(storage.write_text(path, "{\"Ship\":1}"));
    ASSERT_TRUE(copy.write_text(path, "{\"Ship\":2}"));
    auto faults = std::make_shared<engine::StorageFaults>();
    // The fault strikes at the rename, when the new text has been written but is not yet in place,
    // so a hook run any earlier than that would add a third entry.
    faults->add({engine::StorageStep::rename, EXDEV});
    storage.set_faults(faults);
    EXPECT_FALSE(storage.write_text(path, "{\"Ship\":3}"));
    storage.set_faults(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"{\"Ship\":1}", "{\"Ship\":2}"}));

    // Setting a file aside changes the folder too.
    ASSERT_TRUE(storage.keep_aside(path));
    // The set-aside ran the hook a third time; the append below must leave the count at three.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(storage.append_text(folder.file("events.jsonl"), "{}\n"));
    EXPECT_EQ(seen.size(), 3u) << "appended logs are not saves";
}

TEST(Storage, MissingFileReadNamesTheFile) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    engine::Result<std::string> text = storage.read_text(folder.file("nothing.json"));
    ASSERT_FALSE(text);
    EXPECT_NE(text.error().find(folder.file("nothing.json")), std::string::npos) << text.error();
}

}  // namespace
