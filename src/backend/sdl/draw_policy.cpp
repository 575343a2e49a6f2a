/*
 * Decides, from window changes, player activity and the time of the last drawn frame, whether a
 * frame is due. The two take methods clear their flag as they report it.
 */
#include "backend/sdl/draw_policy.hpp"

#include <algorithm>
#include <utility>

namespace backend::sdl {

void DrawPolicy::change(WindowChange change) {
    switch (change) {
        case WindowChange::hidden:
            // Only going from visible to hidden counts, so a repeated hidden event reports nothing
            // new.
            if (m_visible) m_backgrounded = true;
            m_visible = false;
            break;
        case WindowChange::shown:
            m_visible = true;
            m_exposed = true;
            break;
        case WindowChange::focus_lost: m_focused = false; break;
        case WindowChange::focus_gained: m_focused = true; break;
    }
}

bool DrawPolicy::take_backgrounded() { return std::exchange(m_backgrounded, false); }

bool DrawPolicy::take_exposed() { return std::exchange(m_exposed, false); }

bool DrawPolicy::draw_now(double seconds, double calm_rate) {
    if (!m_visible) return false;
    double rate = m_focused ? 0.0 : unfocused_rate;
    if (calm_rate > 0.0 && seconds - m_last_action >= calm_after)
        rate = rate > 0.0 ? std::min(rate, calm_rate) : calm_rate;
    // A little early still counts, so that frames paced at 60 a second draw every other one.
    constexpr double slack = 0.25 / 60.0;
    // At 30 a second the wait is about 0.0292 s: a frame 0.0167 s after the last is skipped, one
    // at 0.0333 s drawn.
    if (rate > 0.0 && m_last_drawn && seconds - *m_last_drawn < 1.0 / rate - slack) return false;
    m_last_drawn = seconds;
    return true;
}

}  // namespace backend::sdl
