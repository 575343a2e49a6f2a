/*
 * Divides the width of the given place into equal cells, one per star, and stacks a filled and an
 * empty star in the middle of each. Neither star of a slot is switched off here, only the whole
 * row, so the code that shows the row also has to choose between the two.
 */
#include "content/star_row.hpp"

#include <string>

#include "content/art/art_library.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/mission_stars.hpp"

namespace content {

namespace {

void star(engine::Scene& scene, engine::SceneObject& slot, const char* name, const engine::TexturePtr& texture,
          engine::Color color, float size) {
    auto& image = ui::group(scene, slot, name, ui::Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {size, size}}).add<engine::Image>();
    image.texture = texture;
    image.color = color;
    image.raycast_target = false;
}

}  // namespace

engine::SceneObject& star_row(engine::Scene& scene, engine::SceneObject& parent, ui::Place place) {
    engine::SceneObject& row = ui::group(scene, parent, "Stars", place);
    // Height sets the star size and width only the spacing: neighbours overlap once the width is
    // less than most_stars times the height.
    const float size = place.size.y;
    const float step = place.size.x / static_cast<float>(game::most_stars);
    for (int k = 1; k <= game::most_stars; ++k) {
        // Centres the cells on the row: with three stars and a width of 300, step is 100 and x
        // runs -100, 0, 100.
        const float x = (static_cast<float>(k) - 0.5f * static_cast<float>(game::most_stars + 1)) * step;
        engine::SceneObject& slot =
            ui::group(scene, row, "Star_" + std::to_string(k), ui::Place{{0.5f, 0.5f}, {x, 0.0f}, {size, size}});
        // Gold earned, a pale outline still to earn: both read on a dark plate whatever its tint.
        star(scene, slot, "Filled", art::art().filled_star, ui::palette::accent, size);
        star(scene, slot, "Empty", art::art().empty_star, ui::palette::dim_text, size);
    }
    row.set_active(false);
    return row;
}

}  // namespace content
