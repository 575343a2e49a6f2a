#pragma once

#include <cstdint>

namespace engine {

/// The fixed logic step: every frame is 1/60 s of real time.
inline constexpr float frame_time = 1.0f / 60.0f;

/// The game clock. It advances by frame_time × time scale each frame, so it stands still at
/// time scale 0 while the frame count goes on.
class Clock {
public:
    /// Seconds of game clock since the clock was made.
    float time() const { return static_cast<float>(m_time); }
    /// Game-clock seconds that the current frame advanced by.
    float delta_time() const { return static_cast<float>(frame_time * m_time_scale); }
    float time_scale() const { return m_time_scale; }
    void set_time_scale(float scale) { m_time_scale = scale < 0.0f ? 0.0f : scale; }
    /// Frames run so far; the first frame is 1.
    std::uint64_t frame() const { return m_frame; }

    void advance() {
        ++m_frame;
        // Accumulated in double so that hours of play do not lose the 1/60 steps.
        m_time += static_cast<double>(frame_time) * m_time_scale;
    }

private:
    double m_time = 0.0;
    float m_time_scale = 1.0f;
    std::uint64_t m_frame = 0;
};

}  // namespace engine
