#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

/// One finger on the screen, in screen pixels with the origin at the top left.
struct Touch {
    int id = 0;
    vec2 position{0.0f};
    /// Movement since the previous frame.
    vec2 delta{0.0f};

    bool operator==(const Touch&) const = default;
};

/// Everything the input of one frame holds: what a recording keeps and a playback puts back.
struct InputFrame {
    bool pressed = false;
    bool held = false;
    bool released = false;
    vec2 pointer{0.0f};
    std::vector<Touch> touches;
    std::vector<std::string> keys;
    std::string text;

    bool operator==(const InputFrame&) const = default;
};

/// The input of the current frame. Backends (the window, the headless script) feed events
/// before the frame's widget and component steps; components only read.
///
/// The primary pointer is the left mouse button or, on a touch screen, a single touch.
class Input {
public:
    /// The primary pointer went down in this frame.
    bool pointer_pressed() const { return m_frame.pressed; }
    /// The primary pointer is down at the end of this frame's events.
    bool pointer_held() const { return m_frame.held; }
    /// The primary pointer went up in this frame.
    bool pointer_released() const { return m_frame.released; }
    vec2 pointer_position() const { return m_frame.pointer; }

    int touch_count() const { return static_cast<int>(m_frame.touches.size()); }
    /// Touch i, in the order the fingers went down.
    const Touch& touch(int i) const { return m_frame.touches.at(static_cast<std::size_t>(i)); }

    /// A key by its name ("escape", "[+]", "[-]", "return", "backspace", "a", "f11", …) went
    /// down in this frame.
    bool key_pressed(std::string_view name) const;
    const std::vector<std::string>& keys_pressed() const { return m_frame.keys; }
    /// Takes one press of a key out of this frame, for a widget that used it: later steps of the
    /// frame do not see that press (a second press in the same frame stays).
    void take_key(std::string_view name);
    /// UTF-8 text typed in this frame.
    const std::string& text_typed() const { return m_frame.text; }
    /// The application went out of sight in this frame (its window hidden or minimised, as a
    /// phone's app goes to the background): a game under way pauses.
    bool went_to_background() const { return m_backgrounded; }
    /// Files dropped on the window in this frame (full paths). Not part of InputFrame: a
    /// playback leaves them to the live game.
    const std::vector<std::string>& files_dropped() const { return m_dropped; }

    /// The whole state of this frame's input.
    const InputFrame& frame() const { return m_frame; }
    /// Replaces the whole state of this frame's input (a replay playing back).
    void set_frame(InputFrame frame) { m_frame = std::move(frame); }

    // --- fed by the backends ---------------------------------------------------------------
    /// Starts a new frame: clears what happened in the last one, keeps what is held.
    void begin_frame();
    void press_pointer(vec2 position);
    void move_pointer(vec2 position);
    void release_pointer(vec2 position);
    void touch_down(int id, vec2 position);
    void touch_move(int id, vec2 position);
    void touch_up(int id, vec2 position);
    void press_key(std::string name);
    void type_text(std::string_view utf8);
    void go_to_background() { m_backgrounded = true; }
    void drop_file(std::string path);

private:
    Touch* find_touch(int id);

    InputFrame m_frame;
    bool m_backgrounded = false;
    std::vector<std::string> m_dropped;
};

}  // namespace engine
