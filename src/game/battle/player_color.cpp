/*
 * Looks up a player's chosen ship class, then the chosen colour within that class, wrapping both
 * indices to the size of their lists.
 */
#include "game/battle/player_color.hpp"

#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/battle_text.hpp"

namespace game {

std::string player_color(const AppManager* app, const GameObjectsAllocator* catalogue, int player) {
    if (app == nullptr || catalogue == nullptr || catalogue->Spaceship_Classes.empty()) return {};
    // Any player number other than 1 reads the second ship's settings.
    const ShipSettings& choice = player == 1 ? app->Settings.Ship_1_Settings : app->Settings.Ship_2_Settings;
    const auto& classes = catalogue->Spaceship_Classes;
    const auto& colours =
        catalogue->spaceships(wrapped_index(choice.Spaceship_Class, classes.size()), app->preferences.values.Colour_Blind);
    // Checked before wrapping, since an empty list has no valid index.
    if (colours.empty()) return {};
    return colours[wrapped_index(choice.Spaceship_Color, colours.size())].Color;
}

}  // namespace game
