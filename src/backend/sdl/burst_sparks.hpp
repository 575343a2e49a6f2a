#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace engine {
class ParticleBurst;
}

namespace backend::sdl {

/// One glowing sprite of a particle burst.
struct Spark {
    engine::vec3 position{0.0f};
    float size = 0.0f;
    engine::Color color;
};

// The instance data of the spark shader, as it lies in memory.
static_assert(sizeof(Spark) == 8 * sizeof(float));

/// Most sparks one burst shows, whatever its count says.
inline constexpr int max_sparks_per_burst = 4096;

/// Appends the sparks of a burst at `age` seconds after its birth, from `origin`: a pure
/// function of the burst's settings, its seed and the age, so a burst costs nothing between
/// frames and looks the same however often it is drawn. Nothing before birth or after its
/// lifetime.
void burst_sparks(const engine::ParticleBurst& burst, engine::vec3 origin, float age, std::vector<Spark>& out);

/// What of a burst's sparks stays the same from frame to frame (each one's direction, speed and
/// size at birth), kept with the burst so that its frames skip the hashing and trigonometry. The
/// sparks are those burst_sparks gives.
class SparkPattern {
public:
    /// Makes the pattern for the burst's settings, unless it is made for them already.
    void fit(const engine::ParticleBurst& burst);
    /// Appends the sparks of the burst it was fitted to, as burst_sparks does.
    void sparks(const engine::ParticleBurst& burst, engine::vec3 origin, float age, std::vector<Spark>& out) const;

private:
    struct Flight {
        engine::vec3 direction;
        float speed;
        float size;  // of the burst's size, at birth
    };
    int m_count = -1;
    float m_speed = 0.0f;
    std::uint32_t m_seed = 0;
    std::vector<Flight> m_flights;
};

}  // namespace backend::sdl
