// The player profile of the application manager: two one-line JSON files in the persistent data
// folder, read with defaults and written whole.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/notice.hpp"

namespace game {

namespace {

// The file's path, or nothing when the device gave no data folder (nothing is read or written
// then; joining the names to an empty folder would point at the file-system root).
std::optional<std::string> profile_path(engine::Services& services, const char* file) {
    const std::string& folder = services.storage.data_folder();
    if (folder.empty()) return std::nullopt;
    return folder + file;
}

// What reading a profile file gave: the record (nothing when the file is missing or unusable
// as a whole), and whether the file must be left alone because it held damage that could not
// be kept aside.
template <class Record>
struct ProfileRead {
    std::optional<Record> record;
    bool keep_file = false;
};

// Moves a damaged file out of the way, so that the next store cannot destroy what it held;
// true when it could not be moved (the file must then not be written over).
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

// A record read from its file. A member that cannot be read takes its default value alone;
// a file that cannot be read at all gives nothing. Either way the damaged file is kept aside.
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

// The mission progress the file holds now; 0 when it cannot be read.
std::int32_t level_on_disk(engine::Services& services) {
    std::optional<std::string> path = profile_path(services, AppManager::achievements_file);
    if (!path || !services.storage.exists(*path)) return 0;
    engine::Result<std::string> text = services.storage.read_text(*path);
    engine::Result<engine::Json> json = text ? engine::parse_json(*text) : engine::Result<engine::Json>(engine::failure(""));
    game::Achivements stored;
    if (json) from_json(*json, stored);
    return stored.Level_Reached;
}

// False when the file could not be written (the log says why).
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

}  // namespace

void AppManager::Load_Settings() {
    ProfileRead<game::Settings> read = read_profile<game::Settings>(services(), settings_file);
    m_keep_settings_file = read.keep_file;
    if (std::optional<game::Settings> stored = read.record) {
        Settings = *stored;
        Check_Settings();
        return;
    }
    Settings.Ship_1_Settings = ShipSettings{0, 0};
    Settings.Ship_2_Settings = ShipSettings{0, 1};
}

void AppManager::Load_Achivements() {
    ProfileRead<game::Achivements> read = read_profile<game::Achivements>(services(), achievements_file);
    m_keep_achievements_file = read.keep_file;
    if (read.record) Achivements = *read.record;
    // Mission 1 is always open: a missing, zero or negative value would lock every mission.
    Achivements.Level_Reached = std::max(Achivements.Level_Reached, 1);
}

void AppManager::Check_Settings() {
    engine::SceneObject* holder = scene().find_by_name(names::app_manager);
    GameObjectsAllocator* catalogue = holder ? holder->find<GameObjectsAllocator>() : nullptr;
    if (catalogue == nullptr || catalogue->Spaceship_Classes.empty()) {
        services().log.warning("No ship classes in the catalogue: the ship choices are left as they are");
        return;
    }
    ShipSettings& first = Settings.Ship_1_Settings;
    ShipSettings& second = Settings.Ship_2_Settings;
    const auto classes = static_cast<std::int32_t>(catalogue->Spaceship_Classes.size());
    first.Spaceship_Class = std::max(first.Spaceship_Class, 0) % classes;
    second.Spaceship_Class = first.Spaceship_Class;

    const auto& colours = catalogue->Spaceship_Classes[static_cast<std::size_t>(first.Spaceship_Class)].Spaceships;
    if (colours.empty()) {
        services().log.warning("Ship class " + std::to_string(first.Spaceship_Class) +
                               " has no colours: the colour choices are left as they are");
        return;
    }
    const auto count = static_cast<std::int32_t>(colours.size());
    first.Spaceship_Color = std::max(first.Spaceship_Color, 0) % count;
    second.Spaceship_Color = (first.Spaceship_Color + 1) % count;
}

void AppManager::Store_Settings() {
    if (!write_profile(services(), settings_file, Settings, m_keep_settings_file)) report_save_failure(settings_file);
}

void AppManager::Store_Achivements() {
    // Progress only rises: another copy of the game, or a later run, may have gone further
    // since this one read the file, and a lower value must never be written over it.
    if (!m_keep_achievements_file)
        Achivements.Level_Reached = std::max(Achivements.Level_Reached, level_on_disk(services()));
    if (!write_profile(services(), achievements_file, Achivements, m_keep_achievements_file))
        report_save_failure(achievements_file);
}

void AppManager::report_save_failure(const std::string& file) {
    // A folder that is not saved to at all was told once when the game started.
    if (services().storage.writing_stopped()) return;
    if (m_scene_loads != scene().loads()) {
        m_scene_loads = scene().loads();
        m_told_files.clear();
    }
    if (std::find(m_told_files.begin(), m_told_files.end(), file) != m_told_files.end()) return;
    m_told_files.push_back(file);
    tell("Progress_Not_Saved");
}

void AppManager::tell(const char* text_key) {
    m_pending_notice = text_key;
    show_pending_notice();
}

void AppManager::show_pending_notice() {
    // A notice put on a scene that is closing would go with it, unseen: it waits for the next
    // (the start-up screen, too, closes as soon as the game is ready).
    if (m_pending_notice.empty() || scene().load_pending() || scene().find_by_name("StartupManager") != nullptr) return;
    if (Notice::show(scene(), LocalizationManager::text(m_pending_notice), 5.0f)) m_pending_notice.clear();
}

void AppManager::tell_if_not_saving() {
    if (!services().storage.writing_stopped()) return;
    tell(services().storage.held_by_another_copy() ? "Already_Running" : "Progress_Not_Saved");
}

}  // namespace game
