#pragma once

#include <SDL_events.h>

#include <unordered_map>

#include "backend/sdl/controller_pointer.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Input;
}

namespace backend::sdl {

/// What an event asks of the window besides input.
enum class WindowRequest { none, quit, toggle_fullscreen, resized };

/// Turns SDL events into the engine's input: the left mouse button as the primary pointer,
/// fingers as touches (a single one is also the pointer, which Input takes care of), keys by
/// their engine names, typed text. Positions come out in drawable pixels with the origin at the
/// top left, the units of the engine's screen, also on high-DPI displays. A game controller is
/// a pointer too (see ControllerPointer).
class EventTranslator {
public:
    /// Reads SDL_HINT_MOUSE_TOUCH_EVENTS: when the mouse also acts as a finger (tests on a
    /// display without touch), its finger events are the input and its button events are not,
    /// so that one click is not taken twice.
    EventTranslator();

    /// The window's size in SDL's window units and its drawable size in pixels.
    void set_sizes(int window_width, int window_height, int pixel_width, int pixel_height);

    WindowRequest translate(const SDL_Event& event, engine::Input& input);

    /// True for the events that press or release the pointer or a finger (as translate() takes
    /// them; a mouse event that repeats a finger is not one).
    bool is_press_or_release(const SDL_Event& event) const;

    /// The game controller's side of the pointer: the window moves it by the stick every frame.
    ControllerPointer& controller() { return m_controller; }
    /// The drawable size in pixels, as last set.
    engine::vec2 pixels() const { return m_pixels; }

private:
    bool is_own_mouse_button(const SDL_Event& event) const;
    engine::vec2 from_window(int x, int y) const;
    engine::vec2 from_touch(float x, float y) const;
    int touch_id(SDL_FingerID finger, bool forget);

    engine::vec2 m_window_to_pixels{1.0f};
    engine::vec2 m_pixels{1280.0f, 720.0f};
    engine::vec2 m_last_pointer{0.0f};
    std::unordered_map<SDL_FingerID, int> m_fingers;
    int m_next_touch = 1;
    bool m_mouse_is_touch = false;
    ControllerPointer m_controller;
};

}  // namespace backend::sdl
