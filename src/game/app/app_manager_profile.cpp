// The player profile of the application manager: two one-line JSON files in the persistent data
// folder, read with defaults and written whole.
#include <algorithm>
#include <optional>
#include <string>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/profile_file.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/notice.hpp"

namespace game {

namespace {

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
    engine::SceneObject* holder = scene().find_by_name("App_Manager");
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
