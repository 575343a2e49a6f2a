#pragma once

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
    /// The folder is created when it does not exist yet.
    explicit Storage(std::string data_folder = {});

    const std::string& data_folder() const { return m_folder; }
    void set_data_folder(std::string folder);

    bool exists(const std::string& path) const;
    /// The whole text of a file, or an error naming the file and why it could not be read.
    Result<std::string> read_text(const std::string& path) const;
    /// Replaces the whole file: the text goes to a temporary file beside it, which is flushed
    /// to disk and then renamed over the old file, so the file is always either old or new.
    Status write_text(const std::string& path, const std::string& text) const;
    /// Appends text to a file (made when missing) with O_APPEND, so that text appended in one
    /// call stays whole. Not atomic like write_text: for logs and JSON lines, never for saves.
    Status append_text(const std::string& path, const std::string& text) const;
    /// Renames a file that could not be read, so that nothing later overwrites it:
    /// "<path>.corrupt-<n>" with the first free n. Returns the new path.
    Result<std::string> keep_aside(const std::string& path) const;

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

    void saved() const {
        if (m_on_saved) m_on_saved();
    }

    std::string m_folder;
    std::shared_ptr<StorageFaults> m_faults;
    std::function<void()> m_on_saved;
};

}  // namespace engine
