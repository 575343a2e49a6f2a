#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

bool Input::key_pressed(std::string_view name) const {
    return std::find(m_keys.begin(), m_keys.end(), name) != m_keys.end();
}

InputFrame Input::frame() const {
    return InputFrame{m_pressed, m_held, m_released, m_pointer, m_touches, m_keys, m_text};
}

void Input::set_frame(InputFrame frame) {
    m_pressed = frame.pressed;
    m_held = frame.held;
    m_released = frame.released;
    m_pointer = frame.pointer;
    m_touches = std::move(frame.touches);
    m_keys = std::move(frame.keys);
    m_text = std::move(frame.text);
}

void Input::take_key(std::string_view name) {
    if (auto it = std::find(m_keys.begin(), m_keys.end(), name); it != m_keys.end()) m_keys.erase(it);
}

void Input::begin_frame() {
    m_pressed = false;
    m_released = false;
    m_keys.clear();
    m_text.clear();
    m_backgrounded = false;
    m_dropped.clear();
    for (Touch& t : m_touches) t.delta = vec2(0.0f);
}

void Input::press_pointer(vec2 position) {
    m_pointer = position;
    m_pressed = true;
    m_held = true;
}

void Input::move_pointer(vec2 position) { m_pointer = position; }

void Input::release_pointer(vec2 position) {
    m_pointer = position;
    m_released = true;
    m_held = false;
}

Touch* Input::find_touch(int id) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.id == id; });
    return it == m_touches.end() ? nullptr : &*it;
}

void Input::touch_down(int id, vec2 position) {
    if (Touch* t = find_touch(id)) {
        t->position = position;
        return;
    }
    m_touches.push_back(Touch{id, position, vec2(0.0f)});
    // A single finger is the primary pointer; a second one makes it a pinch, not a press.
    if (m_touches.size() == 1) press_pointer(position);
}

void Input::touch_move(int id, vec2 position) {
    if (Touch* t = find_touch(id)) {
        t->delta += position - t->position;
        t->position = position;
        if (m_touches.size() == 1 || m_touches.front().id == id) move_pointer(position);
    }
}

void Input::touch_up(int id, vec2 position) {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.id == id; });
    if (it == m_touches.end()) return;
    bool was_primary = it == m_touches.begin();
    m_touches.erase(it);
    if (was_primary && m_held) release_pointer(position);
}

void Input::press_key(std::string name) { m_keys.push_back(std::move(name)); }

void Input::type_text(std::string_view utf8) { m_text.append(utf8); }

void Input::drop_file(std::string path) { m_dropped.push_back(std::move(path)); }

}  // namespace engine
