#pragma once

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

/// Most sparks one burst shows, whatever its count says.
inline constexpr int max_sparks_per_burst = 4096;

/// Appends the sparks of a burst at `age` seconds after its birth, from `origin`: a pure
/// function of the burst's settings, its seed and the age, so a burst costs nothing between
/// frames and looks the same however often it is drawn. Nothing before birth or after its
/// lifetime.
void burst_sparks(const engine::ParticleBurst& burst, engine::vec3 origin, float age, std::vector<Spark>& out);

}  // namespace backend::sdl
