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
