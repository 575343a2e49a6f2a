#include "backend/sdl/controller_pointer.hpp"

#include <SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/input/input.hpp"

namespace backend::sdl {

engine::vec2 move_by_stick(engine::vec2 position, engine::vec2 stick, float seconds, engine::vec2 screen) {
    const engine::vec2 limit = glm::max(screen - engine::vec2(1.0f), engine::vec2(0.0f));
    const float tilt = std::min(glm::length(stick), 1.0f);
    engine::vec2 moved = position;
    if (tilt > stick_dead_zone && std::isfinite(tilt)) {
        // The dead zone's edge is speed zero, so the pointer does not jump as the stick leaves it.
        const float t = (tilt - stick_dead_zone) / (1.0f - stick_dead_zone);
        const float speed = stick_full_speed * screen.y * t * t;
        moved += glm::normalize(stick) * speed * seconds;
    }
    return glm::clamp(moved, engine::vec2(0.0f), limit);
}

namespace {

// The keys the other buttons stand for: the d-pad moves as the arrows do, the east button
// goes back as Escape does.
const char* button_key(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
        case SDL_CONTROLLER_BUTTON_B: return "escape";
        case SDL_CONTROLLER_BUTTON_START: return "escape";
        default: return nullptr;
    }
}

}  // namespace

bool ControllerPointer::is_press_or_release(const SDL_Event& event) {
    return (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) &&
           event.cbutton.button == SDL_CONTROLLER_BUTTON_A;
}

bool ControllerPointer::translate(const SDL_Event& event, engine::Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERAXISMOTION: {
            const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) m_stick.x = value;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) m_stick.y = value;
            // A trigger pulled past half way is one press of a strength key, as the arrows are.
            for (auto [axis, key, pulled] : {std::tuple{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "up", &m_right_pulled},
                                             std::tuple{SDL_CONTROLLER_AXIS_TRIGGERLEFT, "down", &m_left_pulled}})
                if (event.caxis.axis == axis) {
                    const bool now = value > 0.5f;
                    if (now && !*pulled) input.press_key(key);
                    *pulled = now;
                }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (event.cbutton.button != SDL_CONTROLLER_BUTTON_A) {
                if (const char* key = button_key(event.cbutton.button); key && event.type == SDL_CONTROLLERBUTTONDOWN)
                    input.press_key(key);
                return true;
            }
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // The mouse may have pressed or released in between: only the controller's own
            // press is released by it, and it never presses a pointer the mouse holds.
            // It is also a key, with which the menus' focus presses the widget it shows on.
            if (down) input.press_key("pad-south");
            if (down && !input.pointer_held()) {
                input.press_pointer(input.pointer_position());
                m_holding = true;
            } else if (!down && m_holding) {
                if (input.pointer_held()) input.release_pointer(input.pointer_position());
                m_holding = false;
            }
            m_in_use = true;
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // A held aim must not stay held for ever once the controller is gone.
            m_stick = engine::vec2(0.0f);
            if (m_holding && input.pointer_held()) input.release_pointer(input.pointer_position());
            m_holding = false;
            m_in_use = false;
            return true;
        default: return false;
    }
}

void ControllerPointer::advance(engine::Input& input, float seconds, engine::vec2 screen) {
    if (glm::length(m_stick) <= stick_dead_zone) return;
    const engine::vec2 from = input.pointer_position();
    const engine::vec2 to = move_by_stick(from, m_stick, seconds, screen);
    if (to == from) return;
    input.move_pointer(to);
    m_in_use = true;
}

}  // namespace backend::sdl
