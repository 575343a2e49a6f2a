#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/result.hpp"
#include "engine/storage/storage.hpp"
#include "game/layout/scenario_records.hpp"

namespace game {

/// The user's scenarios: the file "CustomGames.json" in the persistent data folder. Keeps no
/// copy of the list: every read goes to the file and every write replaces it whole, atomically.
/// A borrow of the storage and the log for the current call; do not keep it across frames.
class ScenarioFile {
public:
    static constexpr const char* file_name = "CustomGames.json";
    /// Most planets a scenario read from the file keeps: far more than fit on the field, few
    /// enough that a hand-edited or damaged file cannot stall every frame of the battle.
    static constexpr std::size_t max_planets = 250;
    /// Longest scenario or planet name kept from the file, in bytes (cut at a whole character).
    static constexpr std::size_t max_name_bytes = 1024;

    ScenarioFile(const engine::Storage& storage, engine::Log& log);

    const std::string& path() const { return m_path; }

    /// The list; empty when there is no file yet. A file that is not JSON or has no list of
    /// scenarios also gives an empty list, with an error line in the log; the file itself is
    /// left as it is until the next write keeps it aside. A scenario with more than
    /// `max_planets` planets keeps the first ones, and names longer than `max_name_bytes` are
    /// cut; planets that cannot be placed (or have a member that cannot be read) are left to
    /// the layout builder, which skips them. All of that is damage, logged with its members.
    GamesConfig read() const;

    /// Replaces the file with `games`, leaving out planets that cannot be placed. An existing
    /// file that is not a readable list, or holds damage, is first renamed aside
    /// ("CustomGames.json.corrupt-<n>", logged), so that nothing unreadable is overwritten; if
    /// it cannot be moved, nothing is written. Failures are logged too.
    engine::Status write(const GamesConfig& games) const;

private:
    /// The list as the file holds it, and what of it is damaged (members that cannot be read,
    /// planets that cannot be placed, cut names and lists): all of it would be lost by a save.
    struct Loaded {
        GamesConfig games;
        std::vector<std::string> problems;
    };
    engine::Result<Loaded> load() const;

    const engine::Storage& m_storage;
    engine::Log& m_log;
    std::string m_path;
};

}  // namespace game
