#pragma once

// The player's small JSON files in the persistent data folder, read member by member with
// defaults and written whole: the profile's two files and the records kept beside them.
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

/// What reading a file gave: the record (nothing when the file is missing or unusable as a
/// whole), and whether the file must be left alone because it held damage that could not be
/// kept aside.
template <class Record>
struct ProfileRead {
    std::optional<Record> record;
    bool keep_file = false;
};

/// Moves a damaged file out of the way, so that the next store cannot destroy what it held;
/// true when it could not be moved (the file must then not be written over).
inline bool put_aside(engine::Services& services, const std::string& path, const std::string& problem,
                      const char* outcome) {
    engine::Result<std::string> aside = services.storage.keep_aside(path);
    if (aside) {
        services.log.warning(path + " is damaged: " + problem + ". Kept it as " + *aside + " and " + outcome + ".");
        return false;
    }
    services.log.error(path + " is damaged: " + problem + ", and could not be kept aside (" + aside.error() + "). " +
                       "It is not saved over in this run.");
    return true;
}

/// A record read from its file. A member that cannot be read takes its default value alone;
/// a file that cannot be read at all gives nothing. Either way the damaged file is kept aside.
template <class Record>
ProfileRead<Record> read_profile(engine::Services& services, const char* file) {
    std::optional<std::string> path = profile_path(services, file);
    if (!path || !services.storage.exists(*path)) return {};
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
        engine::MemberProblems members;
        from_json(*json, record, &members);
        if (members.empty()) return {record, false};
        return {record, put_aside(services, *path, engine::joined(members.lines), "used the default for those values")};
    }
    return {std::nullopt, put_aside(services, *path, problem, "started from the default values")};
}

/// Writes the record whole (the storage's write is atomic); false when the file could not be
/// written (the log says why), or must not be: `keep_file` from its read.
template <class Record>
bool write_profile(engine::Services& services, const char* file, const Record& record, bool keep_file) {
    std::optional<std::string> path = profile_path(services, file);
    if (!path) {
        services.log.warning(std::string("No persistent data folder: ") + (file + 1) + " is not saved");
        return true;  // a device without a data folder is not a failing disk
    }
    if (keep_file) {
        services.log.error("Could not save the profile: " + *path + " is damaged and could not be kept aside");
        return false;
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
