#include "backend/sdl/draw_policy.hpp"

#include <utility>

namespace backend::sdl {

void DrawPolicy::change(WindowChange change) {
    switch (change) {
        case WindowChange::hidden:
            if (m_visible) m_backgrounded = true;
            m_visible = false;
            break;
        case WindowChange::shown: m_visible = true; break;
        case WindowChange::focus_lost: m_focused = false; break;
        case WindowChange::focus_gained: m_focused = true; break;
    }
}

bool DrawPolicy::take_backgrounded() { return std::exchange(m_backgrounded, false); }

bool DrawPolicy::draw_now(double seconds) {
    if (!m_visible) return false;
    // A little early still counts, so that frames paced at 60 a second draw every other one.
    constexpr double slack = 0.25 / 60.0;
    if (!m_focused && m_last_drawn && seconds - *m_last_drawn < 1.0 / unfocused_rate - slack) return false;
    m_last_drawn = seconds;
    return true;
}

}  // namespace backend::sdl
