#include "game/app/game_objects_allocator.hpp"

namespace game {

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
    out["Obstacle_Materials"] = Obstacle_Types.empty() ? 0 : Obstacle_Types.front().Materials.size();
}

}  // namespace game
