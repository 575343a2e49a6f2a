// Placeholder bodies until the computer's ship lands.
#include "game/combat/go_spaceship_ai.hpp"

namespace game {
void GO_Spaceship_AI::on_start() {}
void GO_Spaceship_AI::on_frame() {}
void GO_Spaceship_AI::dump_fields(engine::Json&) const {}
void GO_Spaceship_AI::AI_Random_Shot() {}
void GO_Spaceship_AI::AI_Aim_Shot() {}
void GO_Spaceship_AI::ComputeFutureFirings() {}
void GO_Spaceship_AI::AI_Defensive_Shot() {}
void GO_Spaceship_AI::Fire(float) {}
bool GO_Spaceship_AI::MoveTo(float) { return false; }
void GO_Spaceship_AI::RandomMove() {}
}  // namespace game
