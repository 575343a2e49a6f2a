#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/result.hpp"
#include "engine/storage/storage_faults.hpp"

namespace engine {

/// Files in the persistent data folder. Game code joins the folder with its file names
/// ("/Player_Settings.json") as the device would; every write is atomic.
class Storage {
public:
    /// Largest file read_text reads: saves are well under 100 KB, so anything this large is
    /// damage (or an attack), refused before it is read into memory.
    static constexpr std::size_t max_file_bytes = 4u << 20;

    /// The folder is created when it does not exist yet (the folders made are private: 0700).
    explicit Storage(std::string data_folder = {});

    const std::string& data_folder() const { return m_folder; }
    void set_data_folder(std::string folder);

    bool exists(const std::string& path) const;
    /// The whole text of a file, or an error naming the file and why it could not be read. A
    /// file larger than `max_file_bytes` is refused without being read.
    Result<std::string> read_text(const std::string& path) const;
    /// Replaces the whole file: the text goes to a temporary file of this process beside it
    /// (created new, never through an existing name or link), which is flushed to disk and
    /// then renamed over the old file, so the file is always either old or new. The file keeps
    /// the permissions of the one it replaces.
    Status write_text(const std::string& path, const std::string& text) const;
    /// Appends text to a file (made when missing, never through a symbolic link) with O_APPEND,
    /// so that text appended in one call stays whole. Not atomic like write_text: for logs and
    /// JSON lines, never for saves. With `rotate_at` > 0, a file that has reached that many
    /// bytes is first renamed to "<path>.1" (replacing the previous one), bounding the disk use.
    Status append_text(const std::string& path, const std::string& text, std::size_t rotate_at = 0) const;
    /// Renames a file that could not be read, so that nothing later overwrites it:
    /// "<path>.corrupt-<n>", n one above the highest already in the folder. Returns the new path.
    Result<std::string> keep_aside(const std::string& path) const;

    /// Takes an advisory lock (flock) on the data folder through its file "gravity-duel.lock",
    /// held by this Storage and its copies until the last of them goes. Fails, saying so, when
    /// another process holds it: another copy of the game is using the folder.
    Status lock_folder();

    /// The last lock_folder failed because another process holds the lock.
    bool held_by_another_copy() const { return m_held_elsewhere; }

    /// Stops every later write, append and keep_aside of this Storage and its copies: they fail
    /// with `reason` (a data folder that cannot be used, or one another copy of the game holds).
    void stop_writing(std::string reason);
    /// Why writing was stopped; nothing while it goes on.
    const std::optional<std::string>& writing_stopped() const;
    /// `saved` runs after every write_text and keep_aside that succeeded, for a platform whose
    /// folder must be copied to lasting storage after each change (the browser's IndexedDB).
    /// Copies of this Storage made later keep it; empty (the default) does nothing.
    void set_on_saved(std::function<void()> saved) { m_on_saved = std::move(saved); }

    /// Tests only: from now on every step asks `faults` whether it fails (see StorageFaults).
    /// Copies of this Storage share them; null (the default) turns injection off.
    void set_faults(std::shared_ptr<StorageFaults> faults) { m_faults = std::move(faults); }

private:
    StorageFaults::Verdict injected(StorageStep step, const std::string& path) const;
    int injected_error(StorageStep step, const std::string& path) const;
    /// Opens `file`, which is written for `path`, with `flags`: the descriptor, or -1 with errno
    /// set, also when an open fault is injected for `path`.
    int open_for_writing(const std::string& path, const std::string& file, int flags) const;
    /// Closes a file just written (`written` tells whether its writing went well, `error` why
    /// not): a close that fails, or is made to fail, fails a write that had gone well. Whether
    /// the whole write went well; if not, `error` says why.
    bool close_written(int fd, const std::string& path, bool written, int& error) const;

    void saved() const {
        if (m_on_saved) m_on_saved();
    }

    std::string m_folder;
    std::shared_ptr<StorageFaults> m_faults;
    bool m_held_elsewhere = false;
    std::shared_ptr<const int> m_lock;  // the lock file's descriptor, closed with the last copy
    std::shared_ptr<std::optional<std::string>> m_stopped = std::make_shared<std::optional<std::string>>();
    std::function<void()> m_on_saved;
};

}  // namespace engine
