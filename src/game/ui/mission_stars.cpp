#include "game/ui/mission_stars.hpp"

#include <string>

#include "engine/scene/scene_object.hpp"

namespace game {

std::int32_t stars_for_shots(std::int32_t fewest_shots) {
    if (fewest_shots <= 0) return 0;
    if (fewest_shots == 1) return 3;
    return fewest_shots <= 3 ? 2 : 1;
}

void show_stars(engine::SceneObject* row, std::int32_t stars) {
    if (row == nullptr) return;
    row->set_active(stars > 0);
    for (std::int32_t k = 1; k <= most_stars; ++k) {
        engine::SceneObject* slot = row->find_child("Star_" + std::to_string(k));
        if (slot == nullptr) continue;
        // Filled and empty are two shapes, so that the count reads without telling colours apart.
        if (engine::SceneObject* filled = slot->find_child("Filled")) filled->set_active(k <= stars);
        if (engine::SceneObject* empty = slot->find_child("Empty")) empty->set_active(k > stars);
    }
}

}  // namespace game
