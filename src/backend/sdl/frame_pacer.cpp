#include "backend/sdl/frame_pacer.hpp"

#include <cmath>

namespace backend::sdl {

int FramePacer::advance(double elapsed_seconds) {
    // A clock that jumps back, or a NaN, adds nothing.
    if (elapsed_seconds > 0.0 && std::isfinite(elapsed_seconds)) m_accumulated += elapsed_seconds;
    int due = 0;
    while (m_accumulated >= m_frame && due < m_max_catch_up) {
        m_accumulated -= m_frame;
        ++due;
    }
    if (m_accumulated >= m_frame) m_accumulated = std::fmod(m_accumulated, m_frame);
    return due;
}

}  // namespace backend::sdl
