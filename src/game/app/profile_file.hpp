#pragma once

// Reading and writing the one-record JSON files of the persistent data folder (the profile and
// the player's preferences), with the same care for every one of them.
#include <optional>
#include <string>

#include "engine/json/json.hpp"
#include "engine/runtime/services.hpp"

namespace game {

/// The file's path, or nothing when the device gave no data folder (nothing is read or written
/// then; joining the names to an empty folder would point at the file-system root). `file`
/// starts with a slash.
std::optional<std::string> profile_path(engine::Services& services, const char* file);

/// What reading a profile file gave: the record (nothing when the file is missing or unusable
/// as a whole), and whether the file must be left alone because it held damage that could not
/// be kept aside.
template <class Record>
struct ProfileRead {
    std::optional<Record> record;
    bool keep_file = false;
};

/// Moves a damaged file out of the way, so that the next store cannot destroy what it held;
/// true when it could not be moved (the file must then not be written over). `outcome` ends the
/// logged line ("used the default for those values").
bool put_aside(engine::Services& services, const std::string& path, const std::string& problem, const char* outcome);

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

/// Writes `text` whole and atomically as the file; false when it could not be written (the log
/// says why). A file marked `keep_file` is never written over.
bool write_profile_text(engine::Services& services, const char* file, const std::string& text, bool keep_file);

/// Writes the record as one line of JSON; see write_profile_text().
template <class Record>
bool write_profile(engine::Services& services, const char* file, const Record& record, bool keep_file) {
    engine::Json json = record;
    return write_profile_text(services, file, engine::to_compact_text(json), keep_file);
}

}  // namespace game
