#include <gtest/gtest.h>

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
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(Storage, KeepAsideTakesTheFirstFreeNameAndNeverOverwritesAnEarlierCopy) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.write("CustomGames.json", "second damage");
    folder.write("CustomGames.json.corrupt-1", "first damage");

    engine::Result<std::string> aside = storage.keep_aside(path);
    ASSERT_TRUE(aside) << aside.error();
    EXPECT_EQ(*aside, path + ".corrupt-2");
    EXPECT_EQ(test::file_text(path + ".corrupt-1"), "first damage");
    EXPECT_EQ(test::file_text(path + ".corrupt-2"), "second damage");
    EXPECT_FALSE(storage.exists(path));
}

TEST(Storage, SavedHookRunsOnceTheNewFileIsInPlaceAndNeverForAFailedSave) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    const std::string path = folder.file("Player_Settings.json");
    // What the hook sees is what a copy of the folder taken then would hold.
    std::vector<std::string> seen;
    storage.set_on_saved([&] { seen.push_back(test::file_text(path)); });
    engine::Storage copy = storage;

    ASSERT_TRUE(storage.write_text(path, "{\"Ship\":1}"));
    ASSERT_TRUE(copy.write_text(path, "{\"Ship\":2}"));
    auto faults = std::make_shared<engine::StorageFaults>();
    faults->add({engine::StorageStep::rename, EXDEV});
    storage.set_faults(faults);
    EXPECT_FALSE(storage.write_text(path, "{\"Ship\":3}"));
    storage.set_faults(nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"{\"Ship\":1}", "{\"Ship\":2}"}));

    // Setting a file aside changes the folder too.
    ASSERT_TRUE(storage.keep_aside(path));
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
