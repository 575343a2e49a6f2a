#pragma once

// The player's small JSON files in the persistent data folder, read with defaults and written
// whole: the profile's two files and the records kept beside them.
#include <optional>
#include <string>

#include "engine/json/json.hpp"
#include "engine/runtime/services.hpp"

namespace game {

/// The file's path, or nothing when the device gave no data folder (nothing is read or written
/// then; joining the names to an empty folder would point at the file-system root).
inline std::optional<std::string> profile_path(engine::Services& services, const char* file) {
    const std::string& folder = services.storage.data_folder();
    if (folder.empty()) return std::nullopt;
    return folder + file;
}

/// A record read from its file; nothing when the file is missing or was unusable. An unusable
/// file is renamed out of the way so that the next store cannot destroy what it held.
template <class Record>
std::optional<Record> read_profile(engine::Services& services, const char* file) {
    std::optional<std::string> path = profile_path(services, file);
    if (!path || !services.storage.exists(*path)) return std::nullopt;
    engine::Result<std::string> text = services.storage.read_text(*path);
    std::string problem;
    if (!text) {
        problem = text.error();
    } else if (engine::Result<engine::Json> json = engine::parse_json(*text); !json) {
        problem = "not valid JSON (" + json.error() + ")";
    } else if (!json->is_object()) {
        problem = "expected a JSON object";
    } else {
        Record record;
        from_json(*json, record);
        return record;
    }
    engine::Result<std::string> aside = services.storage.keep_aside(*path);
    if (aside)
        services.log.warning(*path + " could not be used: " + problem + ". Kept it as " + *aside +
                             " and started from the default values.");
    else
        services.log.error(*path + " could not be used: " + problem + ", and could not be kept aside (" +
                           aside.error() + "). Started from the default values; saving will replace it.");
    return std::nullopt;
}

/// Writes the record whole (the storage's write is atomic); false when the file could not be
/// written (the log says why).
template <class Record>
bool write_profile(engine::Services& services, const char* file, const Record& record) {
    std::optional<std::string> path = profile_path(services, file);
    if (!path) {
        services.log.warning(std::string("No persistent data folder: ") + (file + 1) + " is not saved");
        return true;  // a device without a data folder is not a failing disk
    }
    engine::Json json = record;
    if (engine::Status written = services.storage.write_text(*path, engine::to_compact_text(json)); !written) {
        services.log.error("Could not save the profile: " + written.error() +
                           ". The previous file, if any, is unchanged.");
        return false;
    }
    return true;
}


}  // namespace game
