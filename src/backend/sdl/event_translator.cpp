#include "backend/sdl/event_translator.hpp"

#include <SDL_hints.h>

#include "backend/sdl/key_names.hpp"
#include "engine/input/input.hpp"

namespace backend::sdl {

namespace {

bool repeats(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
        case SDLK_LEFT: case SDLK_RIGHT: case SDLK_UP: case SDLK_DOWN:
        case SDLK_a: case SDLK_d: case SDLK_w: case SDLK_s: return true;
        default: return false;
    }
}

}  // namespace

EventTranslator::EventTranslator()
    : m_mouse_is_touch(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_FALSE) == SDL_TRUE) {}

void EventTranslator::set_sizes(int window_width, int window_height, int pixel_width, int pixel_height) {
    if (window_width > 0 && window_height > 0)
        m_window_to_pixels = engine::vec2(static_cast<float>(pixel_width) / static_cast<float>(window_width),
                                          static_cast<float>(pixel_height) / static_cast<float>(window_height));
    m_pixels = engine::vec2(static_cast<float>(pixel_width), static_cast<float>(pixel_height));
}

bool EventTranslator::is_own_mouse_button(const SDL_Event& event) const {
    // Touches also arrive as mouse events, and a mouse may act as a finger: one of each pair
    // is the input.
    return event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !m_mouse_is_touch;
}

bool EventTranslator::is_press_or_release(const SDL_Event& event) const {
    if (ControllerPointer::is_press_or_release(event)) return true;
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return is_own_mouse_button(event);
        default: return false;
    }
}

engine::vec2 EventTranslator::from_window(int x, int y) const {
    return engine::vec2(static_cast<float>(x), static_cast<float>(y)) * m_window_to_pixels;
}

engine::vec2 EventTranslator::from_touch(float x, float y) const { return engine::vec2(x, y) * m_pixels; }

int EventTranslator::touch_id(SDL_FingerID finger, bool forget) {
    // SDL's finger ids are 64-bit and arbitrary; the engine's are small numbers in the order the
    // fingers arrived, forgotten when they lift.
    auto [it, inserted] = m_fingers.try_emplace(finger, m_next_touch);
    if (inserted) ++m_next_touch;
    int id = it->second;
    if (forget) m_fingers.erase(it);
    if (m_fingers.empty()) m_next_touch = 1;
    return id;
}

WindowRequest EventTranslator::translate(const SDL_Event& event, engine::Input& input) {
    if (m_controller.translate(event, input)) return WindowRequest::none;
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: return WindowRequest::quit;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowRequest::resized;
            // A button held while the window loses focus would otherwise stay held for ever.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input.pointer_held())
                input.release_pointer(m_last_pointer);
            return WindowRequest::none;
        case SDL_MOUSEMOTION:
            // Touches also arrive as mouse events; they are taken as touches below.
            if (event.motion.which == SDL_TOUCH_MOUSEID || m_mouse_is_touch) return WindowRequest::none;
            m_last_pointer = from_window(event.motion.x, event.motion.y);
            input.move_pointer(m_last_pointer);
            m_controller.yield();
            return WindowRequest::none;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!is_own_mouse_button(event)) return WindowRequest::none;
            m_last_pointer = from_window(event.button.x, event.button.y);
            m_controller.yield();
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.press_pointer(m_last_pointer);
            else
                input.release_pointer(m_last_pointer);
            return WindowRequest::none;
        case SDL_FINGERDOWN:
            m_last_pointer = from_touch(event.tfinger.x, event.tfinger.y);
            m_controller.yield();
            input.touch_down(touch_id(event.tfinger.fingerId, false), m_last_pointer);
            return WindowRequest::none;
        case SDL_FINGERMOTION:
            input.touch_move(touch_id(event.tfinger.fingerId, false), from_touch(event.tfinger.x, event.tfinger.y));
            return WindowRequest::none;
        case SDL_FINGERUP:
            input.touch_up(touch_id(event.tfinger.fingerId, true), from_touch(event.tfinger.x, event.tfinger.y));
            return WindowRequest::none;
        case SDL_KEYDOWN: {
            SDL_Keycode key = event.key.keysym.sym;
            // Held keys repeat only where a repeat means something: deleting in a text field,
            // turning the ship and changing its strength.
            if (event.key.repeat != 0 && !repeats(key)) return WindowRequest::none;
            // With Shift held a key also goes by "shift+<name>" (the aim's fine steps).
            const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            for (std::string& name : key_names(key)) {
                if (shift) input.press_key("shift+" + name);
                input.press_key(std::move(name));
            }
            if (key == SDLK_F11 && event.key.repeat == 0) return WindowRequest::toggle_fullscreen;
            return WindowRequest::none;
        }
        case SDL_TEXTINPUT: input.type_text(event.text.text); return WindowRequest::none;
        case SDL_DROPFILE:
            if (event.drop.file != nullptr) {
                input.drop_file(event.drop.file);
                SDL_free(event.drop.file);
            }
            return WindowRequest::none;
        default: return WindowRequest::none;
    }
}

}  // namespace backend::sdl
