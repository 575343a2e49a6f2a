// Placeholder bodies until the player's ship lands.
#include "game/combat/go_spaceship_playable.hpp"

namespace game {
void GO_Spaceship_Playable::on_start() {}
void GO_Spaceship_Playable::on_frame() {}
void GO_Spaceship_Playable::dump_fields(engine::Json&) const {}
void GO_Spaceship_Playable::Fire(float, bool) {}
void GO_Spaceship_Playable::Set_Next_Fire_Time(float) {}
void GO_Spaceship_Playable::Update_Position() {}
}  // namespace game
