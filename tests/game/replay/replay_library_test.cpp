// The replay folder: written atomically, the 50 newest kept and every marked one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.hpp"
#include "engine/storage/storage.hpp"
#include "game/replay/replay_library.hpp"
#include "support/temp_folder.hpp"

namespace {

game::replay::Replay battle(const std::string& date) {
    game::replay::Replay r;
    r.game_version = "0.1.0";
    r.date = date;
    r.end_frame = 120;
    r.result = "Victory";
    return r;
}

// Turns n into minutes after midnight on the first of the month: 59 gives 00:59, 60 gives 01:00
// and 1440 the next day. The fields are zero-padded, so text order is time order.
std::string date_of(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "2026-12-%02dT%02d:%02d:00Z", 1 + n / 1440, n / 60 % 24, n % 60);
    return text;
}

}  // namespace

TEST(ReplayLibrary, KeepsTheNewestAndTheMarked) {
    test::TempFolder data;
    engine::Storage storage(data.path());
    engine::Log log;
    const game::replay::ReplayLibrary library(storage, log);

    std::string first_path;
    std::string second_path;
    for (int n = 0; n < 60; ++n) {
        const std::string path = library.new_path(date_of(n));
        ASSERT_TRUE(library.write(path, battle(date_of(n))));
        if (n == 0) {
            // Marks the oldest replay while the folder is still below its limit. The path that
            // comes back is the one to use afterwards, since the mark is read from the path alone.
            engine::Result<std::string> kept = library.set_kept(path, true);
            ASSERT_TRUE(kept) << kept.error();
            first_path = *kept;
        }
        if (n == 1) second_path = path;
    }
    auto entries = library.list();
    // Of the 60 written, one is marked and does not count towards the limit. The other 59 lose
    // their oldest nine, n = 1 to 9, which leaves 50 and the marked one.
    ASSERT_EQ(entries.size(), game::replay::ReplayLibrary::newest_kept + 1);
    EXPECT_EQ(entries.front().replay.date, date_of(59)) << "newest first";
    EXPECT_TRUE(std::filesystem::exists(first_path)) << "the marked one outlives the others";
    EXPECT_FALSE(std::filesystem::exists(second_path)) << "the oldest unmarked one went";

    // Two battles in one second get two files; a damaged file is left out of the list, not lost.
    const std::string again = library.new_path(date_of(59));
    EXPECT_NE(again, entries.front().path);
    const std::string damaged = data.write("Replays/" + std::string("2027-01-01T00-00-00Z.replay"), "{\"gravity_duel");
    EXPECT_EQ(library.list().size(), entries.size());
    EXPECT_TRUE(std::filesystem::exists(damaged));

    // Unmarking makes it an ordinary replay again.
    engine::Result<std::string> unmarked = library.set_kept(first_path, false);
    ASSERT_TRUE(unmarked);
    EXPECT_FALSE(game::replay::ReplayLibrary::is_kept(*unmarked));
    // This is now the oldest of 51 unmarked replays, yet its file is expected to remain: unmarking
    // does not prune by itself.
    EXPECT_TRUE(std::filesystem::exists(*unmarked));
}
