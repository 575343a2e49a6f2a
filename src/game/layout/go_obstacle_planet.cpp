// Placeholder bodies until planets land.
#include "game/layout/go_obstacle_planet.hpp"

namespace game {
void GO_Obstacle_Planet::on_start() {}
void GO_Obstacle_Planet::on_frame() {}
void GO_Obstacle_Planet::dump_fields(engine::Json&) const {}
}  // namespace game
