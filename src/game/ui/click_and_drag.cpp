#include "game/ui/click_and_drag.hpp"

#include <cmath>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

namespace {

constexpr float leg_seconds = 3.0f;
// Radians per second of the tilt at either end.
constexpr float tilt_speed = 0.05f;
// The tilt angle is read back from a rotation, so "exactly at the end of the tilt" allows for
// the rounding of that read-back.
constexpr float angle_tolerance = 1e-3f;

bool same_point(engine::vec3 a, engine::vec3 b) {
    const engine::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

bool same_angle(float a, float b) { return std::abs(a - b) <= angle_tolerance; }

std::string text_of(engine::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

void ClickAndDrag::on_start() {
    object().set_position(InitialPosition);
    object().set_euler(engine::vec3(180.0f, FixedRotation, 0.0f));
    Direction = FinalPosition - InitialPosition;
}

void ClickAndDrag::on_frame() {
    auto* body = object().find<engine::RigidBody>();
    if (body == nullptr) return;
    engine::SceneObject& self = object();
    const engine::vec3 p = self.position();
    const float d_initial = glm::length(p - InitialPosition);
    const float d_final = glm::length(p - FinalPosition);
    const float d_span = glm::length(InitialPosition - FinalPosition);
    // Written as (180, FixedRotation, z), the rotation reads back as (0, FixedRotation + 180,
    // 180 + z): the angle about z is 180 untilted and 180 - Rotation fully tilted.
    const float a = self.euler().z;
    // The tilt turns the object about its own z axis, whatever its fixed turn about the vertical.
    auto tilt = [&](float sign) { return self.rotation() * engine::vec3(0.0f, 0.0f, sign * tilt_speed); };

    if (d_final >= d_span && d_initial < d_final && same_angle(a, 180.0f)) {
        self.set_local_position(InitialPosition);
        body->velocity = engine::vec3(0.0f);
        body->angular_velocity = tilt(-1.0f);
    } else if (a <= 180.0f - Rotation && same_point(p, InitialPosition)) {
        self.set_euler(engine::vec3(180.0f, FixedRotation, -Rotation));
        services().log.info(text_of(Direction));
        body->velocity = Direction / leg_seconds;
        body->angular_velocity = engine::vec3(0.0f);
    } else if (d_initial >= d_span && d_initial > d_final && same_angle(a, 180.0f - Rotation)) {
        self.set_local_position(FinalPosition);
        body->velocity = engine::vec3(0.0f);
        body->angular_velocity = tilt(1.0f);
    } else if (a >= 180.0f && same_point(p, FinalPosition)) {
        self.set_euler(engine::vec3(180.0f, FixedRotation, 0.0f));
        body->velocity = Direction / -leg_seconds;
        body->angular_velocity = engine::vec3(0.0f);
    }
}

void ClickAndDrag::dump_fields(engine::Json& out) const {
    out["InitialPosition"] = engine::Json::array({InitialPosition.x, InitialPosition.y, InitialPosition.z});
    out["FinalPosition"] = engine::Json::array({FinalPosition.x, FinalPosition.y, FinalPosition.z});
    out["Rotation"] = Rotation;
    out["FixedRotation"] = FixedRotation;
    out["Direction"] = engine::Json::array({Direction.x, Direction.y, Direction.z});
}

}  // namespace game
