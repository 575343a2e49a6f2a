#pragma once

#include <SDL_events.h>

#include "engine/core/math.hpp"

namespace engine {
class Input;
}

namespace backend::sdl {

/// Stick positions nearer the centre than this (of full tilt) do nothing: a stick at rest never
/// reads exactly zero, and the pointer must not creep.
inline constexpr float stick_dead_zone = 0.22f;
/// Pointer speed at full tilt, in screen heights per second: a screen's width in about a second
/// and a half.
inline constexpr float stick_full_speed = 1.2f;

/// Where the pointer goes after `seconds` with the stick at `stick` (each axis −1…1, +y down as
/// controllers report it) from `position`, on a screen of `screen` pixels. Past the dead zone
/// the speed grows with the square of the tilt, so a small tilt places the pointer finely and a
/// full one crosses the screen; the result stays on the screen.
engine::vec2 move_by_stick(engine::vec2 position, engine::vec2 stick, float seconds, engine::vec2 screen);

/// A game controller as the primary pointer, fed into the engine's input exactly as the mouse
/// is: its left stick moves the pointer, its south button (A, cross) presses and releases it.
/// Its d-pad presses the arrow keys, its triggers the strength keys ("up" right, "down" left)
/// and its east button (B, circle) and start press Escape.
/// The pointer is where the mouse left it, and the mouse takes it back by moving.
class ControllerPointer {
public:
    /// Takes the controller's events; true when the event was one of them.
    bool translate(const SDL_Event& event, engine::Input& input);
    /// True for the button events that press or release the pointer.
    static bool is_press_or_release(const SDL_Event& event);
    /// Moves the pointer by the stick for one frame of `seconds` on a screen of `screen` pixels.
    void advance(engine::Input& input, float seconds, engine::vec2 screen);
    /// The mouse or a finger moved: the pointer is theirs again, and the cursor goes.
    void yield() { m_in_use = false; }
    /// The controller moved or pressed the pointer last, so the game draws a cursor for it.
    bool in_use() const { return m_in_use; }

private:
    engine::vec2 m_stick{0.0f};
    bool m_holding = false;
    bool m_left_pulled = false;   // the triggers past half way, so that a pull presses once
    bool m_right_pulled = false;
    bool m_in_use = false;
};

}  // namespace backend::sdl
