// Placeholder bodies until shots land.
#include "game/combat/go_bullet_plasma.hpp"

namespace game {
void GO_Bullet_Plasma::on_start() {}
void GO_Bullet_Plasma::on_frame() {}
void GO_Bullet_Plasma::on_trigger_begin(engine::SceneObject&) {}
void GO_Bullet_Plasma::on_trigger_end(engine::SceneObject&) {}
void GO_Bullet_Plasma::dump_fields(engine::Json&) const {}
void GO_Bullet_Plasma::Gravity_Acceleration() {}
void GO_Bullet_Plasma::Destroy_On_Contact(engine::SceneObject&) {}
void GO_Trace::on_start() {}
void GO_Trace::dump_fields(engine::Json&) const {}
void DestroyInTime::on_start() {}
void DestroyInTime::dump_fields(engine::Json&) const {}
}  // namespace game
