#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/result.hpp"
#include "engine/storage/storage.hpp"
#include "game/replay/replay_record.hpp"

namespace game::replay {

/// One file of the replay folder, read for the list.
struct LibraryEntry {
    /// The full path of the file.
    std::string path;
    bool kept = false;
    Replay replay;
};

/// The folder "Replays" in the data folder: every recorded battle, the newest first. The 50
/// newest are kept, and any that the player marked to keep; older ones go when a new one comes.
class ReplayLibrary {
public:
    static constexpr const char* folder_name = "Replays";
    static constexpr std::size_t newest_kept = 50;
    /// The list reads at most this many files.
    static constexpr std::size_t most_listed = 1000;

    ReplayLibrary(const engine::Storage& storage, engine::Log& log) : m_storage(storage), m_log(log) {}

    /// A fresh file name for a battle recorded at `date` ("2026-12-24T15:40:00Z").
    std::string new_path(const std::string& date) const;
    /// Writes the replay atomically to `path` (made by new_path), then lets the oldest go.
    engine::Status write(const std::string& path, const Replay& replay) const;
    /// The readable replays of the folder, newest first; unreadable ones are logged and skipped.
    std::vector<LibraryEntry> list() const;
    /// Marks a replay to keep, or clears the mark; returns its new path.
    engine::Result<std::string> set_kept(const std::string& path, bool kept) const;

    static bool is_kept(const std::string& path);

private:
    std::string folder() const;
    void prune() const;

    const engine::Storage& m_storage;
    engine::Log& m_log;
};

/// The current time as the replays write it: "2026-12-24T15:40:00Z".
std::string utc_now();

}  // namespace game::replay
