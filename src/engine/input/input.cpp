/*
 * Folds backend events into one frame's state: begin_frame clears the one-shot events, then the
 * pointer, touch, key and text calls add to it until the next begin_frame. Touches also drive the
 * primary pointer, through the same press, move and release methods the pointer events use.
 */
#include "engine/input/input.hpp"

#include <algorithm>

namespace engine {

bool Input::key_pressed(std::string_view name) const {
    return std::find(m_frame.keys.begin(), m_frame.keys.end(), name) != m_frame.keys.end();
}

void Input::take_key(std::string_view name) {
    // Only the first match goes; erasing end() would be undefined, hence the check.
    if (auto it = std::find(m_frame.keys.begin(), m_frame.keys.end(), name); it != m_frame.keys.end()) m_frame.keys.erase(it);
}

void Input::begin_frame() {
    m_frame.pressed = false;
    m_frame.released = false;
    m_frame.keys.clear();
    m_frame.text.clear();
    m_backgrounded = false;
    m_dropped.clear();
    // Touches outlive the frame, so only their movement restarts.
    for (Touch& t : m_frame.touches) t.delta = vec2(0.0f);
}

void Input::press_pointer(vec2 position) {
    m_frame.pointer = position;
    m_frame.pressed = true;
    m_frame.held = true;
}

void Input::move_pointer(vec2 position) { m_frame.pointer = position; }

void Input::release_pointer(vec2 position) {
    m_frame.pointer = position;
    // A press and release within one frame leave both flags set, with held false.
    m_frame.released = true;
    m_frame.held = false;
}

// The pointer goes stale once touches grows or shrinks.
Touch* Input::find_touch(int id) {
    auto it = std::find_if(m_frame.touches.begin(), m_frame.touches.end(), [&](const Touch& t) { return t.id == id; });
    return it == m_frame.touches.end() ? nullptr : &*it;
}

void Input::touch_down(int id, vec2 position) {
    if (Touch* t = find_touch(id)) {
        t->position = position;
        return;
    }
    m_frame.touches.push_back(Touch{id, position, vec2(0.0f)});
    // A single finger is the primary pointer; a second one makes it a pinch, not a press.
    if (m_frame.touches.size() == 1) press_pointer(position);
}

void Input::touch_move(int id, vec2 position) {
    if (Touch* t = find_touch(id)) {
        // Moves add up within a frame: x from 10 to 14 to 20 gives 4 + 6 = 10.
        t->delta += position - t->position;
        t->position = position;
        if (m_frame.touches.size() == 1 || m_frame.touches.front().id == id) move_pointer(position);
    }
}

void Input::touch_up(int id, vec2 position) {
    Touch* t = find_touch(id);
    if (t == nullptr) return;
    // Decided before the erase, which shifts later touches down into this slot.
    bool was_primary = t == &m_frame.touches.front();
    m_frame.touches.erase(m_frame.touches.begin() + (t - m_frame.touches.data()));
    if (was_primary && m_frame.held) release_pointer(position);
}

void Input::press_key(std::string name) { m_frame.keys.push_back(std::move(name)); }

void Input::type_text(std::string_view utf8) { m_frame.text.append(utf8); }

void Input::drop_file(std::string path) { m_dropped.push_back(std::move(path)); }

}  // namespace engine
