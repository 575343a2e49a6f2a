/*
 * Follows player 1's chosen class and colour indices into the ship catalogue, which sits on the
 * application manager's object, and copies the colour found there to the image. If a step of that
 * lookup fails, the image keeps the colour it had.
 */
#include "game/ui/colour_swatch.hpp"

#include "engine/core/color.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"

namespace game {

void ColourSwatch::on_frame() {
    auto* image = object().find<engine::Image>();
    game::AppManager* app = game::AppManager::instance;
    engine::SceneObject* holder = scene().find_by_name(names::app_manager);
    auto* catalogue = holder != nullptr ? holder->find<game::GameObjectsAllocator>() : nullptr;
    if (image == nullptr || app == nullptr || catalogue == nullptr) return;
    const game::ShipSettings& ship = app->Settings.Ship_1_Settings;
    const auto& classes = catalogue->Spaceship_Classes;
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // one.
    if (ship.Spaceship_Class < 0 || static_cast<std::size_t>(ship.Spaceship_Class) >= classes.size()) return;
    const auto& colours = classes[static_cast<std::size_t>(ship.Spaceship_Class)].Spaceships;
    // Each class has its own colour list, so this index can be checked only after the class is
    // known.
    if (ship.Spaceship_Color < 0 || static_cast<std::size_t>(ship.Spaceship_Color) >= colours.size()) return;
    if (std::optional<engine::Color> c = engine::parse_html_color(colours[static_cast<std::size_t>(ship.Spaceship_Color)].Color))
        image->color = *c;
}

}  // namespace game
