#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>

#include "engine/storage/storage_faults.hpp"
#include "support/file_text.hpp"
#include "support/layout_scene.hpp"

namespace {

using engine::StorageFaults;
using engine::StorageStep;

bool logged_containing(const engine::Log& log, engine::LogLevel level, const std::string& part) {
    for (const engine::LogLine& line : log.lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

// The editor's save on a disk that fills up part-way: the scenarios saved before stay whole,
// the log says why this one was not kept, the scene runs on, and a later save goes through.
TEST(ScenarioSaveFaults, FullDiskKeepsTheSavedScenariosAndTheEditorGoesOn) {
    test::LayoutScene t;
    t.add_name_field("First");
    t.gm().Save_Scenarios();
    const std::string saved = test::file_text(t.user_file());

    auto faults = std::make_shared<StorageFaults>();
    faults->add({StorageStep::write, ENOSPC, "CustomGames", 0, -1, 12});
    t.services().storage.set_faults(faults);
    t.gm().Save_Scenarios();
    EXPECT_EQ(test::file_text(t.user_file()), saved);
    EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::error, "Scenarios not saved"));
    EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::error, "the disk is full"));
    t.frames(3);
    EXPECT_EQ(t.gm().Read_Scenarios().gamesConfig.size(), 1u);

    faults->clear();
    t.gm().Save_Scenarios();
    EXPECT_EQ(t.gm().Read_Scenarios().gamesConfig.size(), 2u);
}

// An unreadable file is moved aside before anything is written over it; where it cannot be
// moved (a read-only disk), nothing is written at all rather than lose it.
TEST(ScenarioSaveFaults, UnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    test::LayoutScene t;
    const std::string damaged = "{\"gamesConfig\":[{\"name\":\"cut off";
    t.data.write("CustomGames.json", damaged);
    auto faults = std::make_shared<StorageFaults>();
    faults->fail(StorageStep::keep_aside, EROFS);
    t.services().storage.set_faults(faults);

    t.add_name_field("New");
    t.gm().Save_Scenarios();
    EXPECT_EQ(test::file_text(t.user_file()), damaged);
    EXPECT_FALSE(t.services().storage.exists(t.user_file() + ".corrupt-1"));
    EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::error, "Scenarios not saved"));
}

}  // namespace
