#include "engine/runtime/dump_file.hpp"

#include <filesystem>

#include "engine/storage/storage.hpp"

namespace engine {

Status DumpFile::open(std::string path, Mode mode) {
    m_path.clear();
    if (mode == Mode::lines) {
        if (Status started = Storage().write_text(path, ""); !started) return failure("dump: " + started.error());
    } else {
        // The document is written at the end through a temporary file beside it: its folder
        // must exist now, or the whole run would be lost at the last moment.
        std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::is_directory(folder, error))
            return failure("cannot write the dump " + path + ": the folder " + folder.string() + " does not exist");
    }
    m_path = std::move(path);
    m_mode = mode;
    return success();
}

Status DumpFile::write(const Json& state) const {
    if (!is_open()) return failure("the dump file is not open");
    std::string text = to_compact_text(state) + "\n";
    Storage files;
    Status written = m_mode == Mode::document ? files.write_text(m_path, text) : files.append_text(m_path, text);
    if (!written) return failure("dump: " + written.error());
    return success();
}

}  // namespace engine
