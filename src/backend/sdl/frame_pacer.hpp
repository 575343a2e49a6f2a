#pragma once

namespace backend::sdl {

/// Fixed-rate logic frames against a wall clock: real time is put into an accumulator and
/// taken out one logic frame at a time. After a stall (a slow load, a dragged window) at most
/// `max_catch_up` frames run at once and the rest of the debt is dropped, so the game slows
/// down for a moment instead of spiralling into ever longer catch-ups.
class FramePacer {
public:
    explicit FramePacer(double frame_seconds = 1.0 / 60.0, int max_catch_up = 4)
        : m_frame(frame_seconds), m_max_catch_up(max_catch_up) {}

    /// Adds the real time since the last call and returns how many logic frames are due now.
    int advance(double elapsed_seconds);
    /// Makes the next frame due at once: after the game stood still for its new scene, the
    /// scene goes on as soon as it is ready, not a frame's time later.
    void make_due() { m_accumulated = m_accumulated < m_frame ? m_frame : m_accumulated; }
    /// Seconds until the next logic frame is due.
    double until_next() const { return m_frame - m_accumulated; }
    double frame_seconds() const { return m_frame; }

private:
    double m_frame;
    int m_max_catch_up;
    double m_accumulated = 0.0;
};

}  // namespace backend::sdl
