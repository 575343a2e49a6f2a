/*
 * Turns screen input into points on the plane y = 0 and back, using the camera and screen given to
 * the map. BattleRecorder stores the result of record() and feeds the battle the result of
 * rebuild(), so the rounding of the round trip is in what the battle sees too. settled() gives the
 * quiet follow-up of an input in either form.
 */
#include "game/replay/field_input.hpp"

#include <cmath>

namespace game::replay {

engine::vec2 FieldMap::to_field(engine::vec2 screen_point) const {
    const engine::Ray ray = m_camera.screen_point_to_ray(screen_point, m_screen);
    // The battle's camera looks down on the field, so every ray meets its plane.
    if (std::fabs(ray.direction.y) < 1e-6f) return engine::vec2(ray.origin.x, ray.origin.z);
    // Solves origin.y + t * direction.y = 0. From origin (2, 10, 3) with direction (0.5, -1, 0), t
    // is 10 and the field point is (7, 3); the second component holds world z.
    const float t = -ray.origin.y / ray.direction.y;
    return engine::vec2(ray.origin.x + t * ray.direction.x, ray.origin.z + t * ray.direction.z);
}

engine::vec2 FieldMap::to_screen(engine::vec2 field_point) const {
    return m_camera.world_to_screen_point(engine::vec3(field_point.x, 0.0f, field_point.y), m_screen);
}

RecordedInput FieldMap::record(const engine::InputFrame& input) const {
    RecordedInput r;
    r.pressed = input.pressed;
    r.held = input.held;
    r.released = input.released;
    r.field = to_field(input.pointer);
    for (const engine::Touch& t : input.touches) {
        // The start and end of a finger's move are mapped separately and subtracted, since under
        // perspective equal screen distances cover unequal field distances.
        const engine::vec2 at = to_field(t.position);
        r.touches.push_back(RecordedTouch{t.id, at, at - to_field(t.position - t.delta)});
    }
    r.keys = input.keys;
    r.text = input.text;
    return r;
}

engine::InputFrame FieldMap::rebuild(const RecordedInput& recorded) const {
    engine::InputFrame f;
    f.pressed = recorded.pressed;
    f.held = recorded.held;
    f.released = recorded.released;
    f.pointer = to_screen(recorded.field);
    for (const RecordedTouch& t : recorded.touches) {
        const engine::vec2 at = to_screen(t.field);
        f.touches.push_back(engine::Touch{t.id, at, at - to_screen(t.field - t.field_delta)});
    }
    f.keys = recorded.keys;
    f.text = recorded.text;
    return f;
}

engine::InputFrame settled(engine::InputFrame input) {
    input.pressed = false;
    input.released = false;
    input.keys.clear();
    input.text.clear();
    for (engine::Touch& t : input.touches) t.delta = engine::vec2(0.0f);
    return input;
}

RecordedInput settled(RecordedInput input) {
    input.pressed = false;
    input.released = false;
    input.keys.clear();
    input.text.clear();
    for (RecordedTouch& t : input.touches) t.field_delta = engine::vec2(0.0f);
    return input;
}

}  // namespace game::replay
