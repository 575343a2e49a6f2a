/*
 * Finds, sets aside and writes the files of the data folder for the read and write templates in
 * the header. The keep_file flag ties the steps together: put_aside() produces it on reading, and
 * write_profile_text() obeys it on writing.
 */
#include "game/app/profile_file.hpp"

namespace game {

std::optional<std::string> profile_path(engine::Services& services, const char* file) {
    const std::string& folder = services.storage.data_folder();
    if (folder.empty()) return std::nullopt;
    // The slash comes from `file`, so a name without one would run into the folder's name.
    return folder + file;
}

// The result reads as keep_file: false after a successful move, when a new file may be written.
bool put_aside(engine::Services& services, const std::string& path, const std::string& problem, const char* outcome) {
    engine::Result<std::string> aside = services.storage.keep_aside(path);
    if (aside) {
        services.log.warning(path + " is damaged: " + problem + ". Kept it as " + *aside + " and " + outcome + ".");
        return false;
    }
    services.log.error(path + " is damaged: " + problem + ", and could not be kept aside (" + aside.error() + "). " +
                       "It is not saved over in this run.");
    return true;
}

bool write_profile_text(engine::Services& services, const char* file, const std::string& text, bool keep_file) {
    std::optional<std::string> path = profile_path(services, file);
    if (!path) {
        // file + 1 skips the leading slash for the log.
        services.log.warning(std::string("No persistent data folder: ") + (file + 1) + " is not saved");
        return true;  // a device without a data folder is not a failing disk
    }
    // Checked before the write, since writing would destroy the only copy of the damaged data.
    if (keep_file) {
        services.log.error("Could not save the profile: " + *path + " is damaged and could not be kept aside");
        return false;
    }
    if (engine::Status written = services.storage.write_text(*path, text); !written) {
        services.log.error("Could not save the profile: " + written.error() +
                           ". The previous file, if any, is unchanged.");
        return false;
    }
    return true;
}

}  // namespace game
