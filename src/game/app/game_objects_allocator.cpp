/*
 * Answers lookups of battle pieces in the ordinary or the colour-blind safe colours, and
 * summarises the catalogue for a state dump. Ships and shots fall back to the ordinary set when
 * the safe one does not cover the request, while the computer's trace comes straight from the set
 * asked for. The lookups only read the catalogue.
 */
#include "game/app/game_objects_allocator.hpp"

namespace game {

engine::ObjectTemplate GameObjectsAllocator::computer_trace(bool safe) const {
    return safe ? Safe_Colours.Computer_Trace : Computer_Trace;
}

// `ship_class` must be a valid index of `Spaceship_Classes` even when `safe` is set, because the
// ordinary list is fetched first, unchecked, to compare sizes. The result refers into the
// catalogue, so it holds only while that vector stays unchanged.
const std::vector<Spaceship>& GameObjectsAllocator::spaceships(std::size_t ship_class, bool safe) const {
    const std::vector<Spaceship>& ordinary = Spaceship_Classes[ship_class].Spaceships;
    const auto& safe_classes = Safe_Colours.Spaceships;
    // Only a full set of safe colours stands in: a colour number means the same in both.
    if (safe && ship_class < safe_classes.size() && safe_classes[ship_class].size() == ordinary.size())
        return safe_classes[ship_class];
    return ordinary;
}

const engine::ObjectTemplate* GameObjectsAllocator::bullet_model(std::size_t colour, bool safe) const {
    if (safe && colour < Safe_Colours.Bullets.size()) return &Safe_Colours.Bullets[colour];
    if (Bullet_Classes.empty() || Bullet_Classes.front().Bullets.empty()) return nullptr;
    const auto& bullets = Bullet_Classes.front().Bullets;
    // Colour numbers past the end wrap round: with 4 bullets, colour 5 gives bullet 1. The
    // emptiness test above also keeps this from dividing by zero.
    return &bullets[colour % bullets.size()].Game_Model;
}

void GameObjectsAllocator::dump_fields(engine::Json& out) const {
    // The catalogue is assets, not state: the dump shows its counts.
    engine::Json classes = engine::Json::array();
    for (const SpaceshipClass& c : Spaceship_Classes) {
        engine::Json colours = engine::Json::array();
        for (const Spaceship& s : c.Spaceships) colours.push_back(s.Color);
        classes.push_back(engine::Json{{"Name", c.Name}, {"Colors", colours}});
    }
    out["Spaceship_Classes"] = classes;
    out["Power_Up_Types"] = Power_Up_Types.size();
    out["Backgrounds"] = Backgrounds.size();
    out["Traces"] = Traces.size();
    // `front()` on an empty vector is undefined, hence the test first.
    out["Obstacle_Materials"] = Obstacle_Types.empty() ? 0 : Obstacle_Types.front().Materials.size();
}

}  // namespace game
