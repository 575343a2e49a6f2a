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

// A record read from its file; nothing when the file is missing or was unusable. An unusable
// file is renamed out of the way so that the next store cannot destroy what it held.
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

// False when the file could not be written (the log says why).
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

}  // namespace

void AppManager::Load_Settings() {
    if (std::optional<game::Settings> stored = read_profile<game::Settings>(services(), settings_file)) {
        Settings = *stored;
        Check_Settings();
        return;
    }
    Settings.Ship_1_Settings = ShipSettings{0, 0};
    Settings.Ship_2_Settings = ShipSettings{0, 1};
}

void AppManager::Load_Achivements() {
    if (std::optional<game::Achivements> stored = read_profile<game::Achivements>(services(), achievements_file)) {
        Achivements = *stored;
        return;
    }
    Achivements.Level_Reached = 1;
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
    if (!write_profile(services(), settings_file, Settings)) report_save_failure();
}

void AppManager::Store_Achivements() {
    if (!write_profile(services(), achievements_file, Achivements)) report_save_failure();
}

void AppManager::report_save_failure() {
    if (m_told_save_failure) return;
    // Told once per run: the game goes on, and every later failure is in the log.
    m_told_save_failure =
        Notice::show(scene(), LocalizationManager::text("Progress_Not_Saved"), 5.0f);
}

}  // namespace game
