/*
 * Stores replays as files in one folder and keeps their number down. The file name carries the
 * state: it starts with the date, which gives the order, and a .kept before the extension marks a
 * file that pruning passes over. write() saves and then prunes, list() reads the files back, and
 * set_kept() renames, so a path held elsewhere can go stale; write() allows for that.
 */
#include "game/replay/replay_library.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace game::replay {

namespace {

namespace fs = std::filesystem;

constexpr const char* extension = ".replay";
constexpr const char* kept_mark = ".kept";

// File names start with the date, so that their order is the order of the battles.
std::vector<fs::path> replay_files(const std::string& folder, std::size_t most) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder sets the error at once and gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end && files.size() < most; it.increment(error))
        if (it->is_regular_file(error) && it->path().extension() == extension) files.push_back(it->path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() > b.filename().string();
    });
    return files;
}

}  // namespace

std::string utc_now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    // The text takes 20 characters and a terminator. Its fixed width lets name order follow time
    // order.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string ReplayLibrary::folder() const { return m_storage.data_folder() + "/" + folder_name; }

bool ReplayLibrary::is_kept(const std::string& path) {
    // For a.kept.replay the stem is a.kept and its extension .kept; for a.replay the stem is a,
    // with none.
    return fs::path(path).stem().extension() == kept_mark;
}

std::string ReplayLibrary::new_path(const std::string& date) const {
    std::string stem = date;
    std::replace(stem.begin(), stem.end(), ':', '-');
    // Two battles in one second get numbers after the date.
    for (int n = 1; n < 1000; ++n) {
        const std::string base = folder() + "/" + stem + (n > 1 ? "-" + std::to_string(n) : "");
        // Both forms are checked, so a battle does not take the name of one already marked to
        // keep.
        if (!m_storage.exists(base + extension) && !m_storage.exists(base + kept_mark + extension))
            return base + extension;
    }
    return folder() + "/" + stem + "-last" + extension;
}

engine::Status ReplayLibrary::write(const std::string& path, const Replay& replay) const {
    std::error_code error;
    fs::create_directories(folder(), error);
    if (error) return engine::failure("Cannot make the replay folder " + folder() + ": " + error.message());
    // A replay marked meanwhile is rewritten under its marked name.
    std::string target = path;
    const std::string marked = fs::path(path).replace_extension(std::string(kept_mark) + extension).string();
    // Redirected only when the plain file is gone and the marked one is there, as after
    // set_kept(); otherwise the battle would end up in two files.
    if (!is_kept(path) && !m_storage.exists(path) && m_storage.exists(marked)) target = marked;
    if (engine::Status written = m_storage.write_text(target, to_text(replay)); !written) return written;
    prune();
    return engine::success();
}

void ReplayLibrary::prune() const {
    std::size_t unmarked = 0;
    for (const fs::path& file : replay_files(folder(), most_listed)) {
        // The count goes up only for unmarked files, as the test stops at a kept one. Going newest
        // first, the 51st unmarked file is the first removed.
        if (is_kept(file.string()) || ++unmarked <= newest_kept) continue;
        std::error_code error;
        fs::remove(file, error);
        if (error) m_log.warning("Could not remove the old replay " + file.string() + ": " + error.message());
    }
}

std::vector<LibraryEntry> ReplayLibrary::list() const {
    std::vector<LibraryEntry> entries;
    for (const fs::path& file : replay_files(folder(), most_listed)) {
        engine::Result<std::string> text = m_storage.read_text(file.string());
        engine::Result<Replay> replay = text ? read_replay(*text) : engine::Result<Replay>(engine::failure(text.error()));
        if (!replay) {
            m_log.warning("Replay " + file.string() + " left out of the list: " + replay.error());
            continue;
        }
        entries.push_back(LibraryEntry{file.string(), is_kept(file.string()), std::move(*replay)});
    }
    return entries;
}

engine::Result<std::string> ReplayLibrary::set_kept(const std::string& path, bool kept) const {
    if (is_kept(path) == kept) return path;
    fs::path target(path);
    target.replace_extension();
    // Marking turns a.replay into a and then a.kept.replay. Clearing strips twice, a.kept.replay
    // to a.kept to a, and ends at a.replay.
    if (!kept) target.replace_extension();
    target += kept ? std::string(kept_mark) + extension : std::string(extension);
    std::error_code error;
    fs::rename(path, target, error);
    if (error) return engine::failure("Cannot mark the replay " + path + ": " + error.message());
    return target.string();
}

}  // namespace game::replay
