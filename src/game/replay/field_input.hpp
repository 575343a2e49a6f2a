#pragma once

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/services.hpp"
#include "game/replay/replay_record.hpp"

namespace game::replay {

/// Maps screen points to the field plane and back through the battle's camera, so that a
/// recorded aim lands on the same field point on any screen.
class FieldMap {
public:
    FieldMap(const engine::Camera& camera, engine::Screen screen) : m_camera(camera), m_screen(screen) {}

    engine::vec2 to_field(engine::vec2 screen_point) const;
    engine::vec2 to_screen(engine::vec2 field_point) const;

    /// A frame's input in field coordinates (frame number left 0).
    RecordedInput record(const engine::InputFrame& input) const;
    /// The frame's input a recorded one stands for, on this screen.
    engine::InputFrame rebuild(const RecordedInput& recorded) const;

private:
    const engine::Camera& m_camera;
    engine::Screen m_screen;
};

/// What an input becomes in the next frame when nothing new happens: no press, release, key or
/// text, and fingers at rest where they are.
engine::InputFrame settled(engine::InputFrame input);
RecordedInput settled(RecordedInput input);

}  // namespace game::replay
