/*
 * Checks the file that remembers the window's size and fullscreen state between runs. Reading
 * gives a value only for a complete, valid file; a damaged or unreadable one is logged and moved
 * aside under a ".corrupt-1" name, so that the next write cannot destroy it. Each test works
 * through a Storage on a temporary folder, except the last, whose Storage has no folder at all.
 */
#include "backend/sdl/window_memory.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "engine/core/log.hpp"
#include "engine/storage/storage.hpp"
#include "engine/storage/storage_faults.hpp"
#include "support/temp_folder.hpp"

namespace {

using backend::sdl::WindowMemory;

// The constant without its first character, as the temporary folder's calls take a bare file name.
const std::string file_name = std::string(backend::sdl::window_memory_file).substr(1);

// Both conditions must hold for the same line: a level of warning or above, and the text.
bool logged_warning_naming(const engine::Log& log, const std::string& part) {
    for (const engine::LogLine& line : log.lines())
        if (line.level >= engine::LogLevel::warning && line.text.find(part) != std::string::npos) return true;
    return false;
}

TEST(WindowMemory, WrittenFileReadsBackAndLeavesTheProfileFilesAlone) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    engine::Log log;
    EXPECT_FALSE(backend::sdl::read_window_memory(storage, log).has_value());  // first run: nothing yet
    const std::string profile = folder.write("Player_Settings.json", "{\"Ship_1_Settings\":[2,1]}");

    backend::sdl::write_window_memory(storage, log, WindowMemory{1600, 900, true});
    std::optional<WindowMemory> read = backend::sdl::read_window_memory(storage, log);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 1600);
    EXPECT_EQ(read->height, 900);
    EXPECT_TRUE(read->fullscreen);
    // The second write must replace the first entirely, including turning fullscreen back off.
    backend::sdl::write_window_memory(storage, log, WindowMemory{1024, 640, false});
    read = backend::sdl::read_window_memory(storage, log);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 1024);
    EXPECT_FALSE(read->fullscreen);

    EXPECT_EQ(*storage.read_text(profile), "{\"Ship_1_Settings\":[2,1]}");
    // Covers the whole test, so the missing file of a first run must not be warned about either.
    EXPECT_FALSE(logged_warning_naming(log, "window"));
}

TEST(WindowMemory, DamagedFileIsLoggedKeptAsideAndGivesTheDefault) {
    // Each text breaks one rule: cut-off JSON, an array at the top, a missing width, a string for
    // a number, a negative size, a size too big for a 32-bit int, a fraction, and a number for a
    // boolean. The second string must appear in the warning, so the log names the field at fault.
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"{\"width\":1600,\"height\":90", "not valid JSON"},
        {"[1600,900,false]", "JSON object"},
        {"{\"height\":900,\"fullscreen\":false}", "\"width\""},
        {"{\"width\":1600,\"height\":\"900\",\"fullscreen\":false}", "\"height\""},
        {"{\"width\":1600,\"height\":-900,\"fullscreen\":false}", "\"height\" is -900"},
        {"{\"width\":99999999999,\"height\":900,\"fullscreen\":false}", "\"width\" is"},
        {"{\"width\":1600.5,\"height\":900,\"fullscreen\":false}", "\"width\""},
        {"{\"width\":1600,\"height\":900,\"fullscreen\":1}", "\"fullscreen\""},
    };
    for (const auto& c : cases) {
        // A fresh folder and log for each case: the kept file is then the first, "-1", and no
        // earlier warning can satisfy the check.
        test::TempFolder folder;
        engine::Storage storage(folder.path());
        engine::Log log;
        folder.write(file_name, c.text);
        EXPECT_FALSE(backend::sdl::read_window_memory(storage, log).has_value()) << c.text;
        EXPECT_TRUE(logged_warning_naming(log, c.named)) << c.text;
        // Reading alone has moved the file away; nothing has been written yet.
        EXPECT_FALSE(std::filesystem::exists(folder.file(file_name))) << c.text;
        EXPECT_EQ(*storage.read_text(folder.file(file_name + ".corrupt-1")), c.text);
        // The next close writes a good file again; the damaged one stays aside.
        backend::sdl::write_window_memory(storage, log, WindowMemory{});
        // The defaults must themselves pass the checks made on reading.
        EXPECT_TRUE(backend::sdl::read_window_memory(storage, log).has_value()) << c.text;
    }
}

// A file the disk cannot read back is kept aside like a damaged one, not replaced at the next close.
TEST(WindowMemory, UnreadableFileIsKeptAsideAndNotOverwritten) {
    test::TempFolder folder;
    engine::Storage storage(folder.path());
    engine::Log log;
    const std::string path = folder.write(file_name, "{\"width\":1600,\"height\":900,\"fullscreen\":false}");
    auto faults = std::make_shared<engine::StorageFaults>();
    // The file on disk is intact and only reading it fails with EIO, so its exact text can be
    // compared afterwards.
    faults->add({engine::StorageStep::read, EIO, file_name, 0, 1});
    storage.set_faults(faults);
    EXPECT_FALSE(backend::sdl::read_window_memory(storage, log).has_value());
    // Were the old file still under its own name, this write would replace it.
    backend::sdl::write_window_memory(storage, log, WindowMemory{});
    EXPECT_EQ(*storage.read_text(path + ".corrupt-1"), "{\"width\":1600,\"height\":900,\"fullscreen\":false}");
    EXPECT_TRUE(logged_warning_naming(log, "window"));
}

TEST(WindowMemory, NoDataFolderMeansNothingReadOrWritten) {
    engine::Storage storage;
    engine::Log log;
    backend::sdl::write_window_memory(storage, log, WindowMemory{});
    EXPECT_FALSE(backend::sdl::read_window_memory(storage, log).has_value());
    // The constant alone is the path that joining it to an empty folder name would give, so a
    // stray write would show up there.
    EXPECT_FALSE(std::filesystem::exists(backend::sdl::window_memory_file));
}

}  // namespace
