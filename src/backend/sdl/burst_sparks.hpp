#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace engine {
class ParticleBurst;
}

namespace backend::sdl {

/// One glowing sprite of a particle burst as the spark shader reads it: what stays the same over
/// the spark's life, written once when its burst is taken in. The shader places and fades it from
/// its age, as a pure function of these and the frame's number, so a burst costs the processor
/// nothing from frame to frame and looks the same however often it is drawn.
///
/// A spark of age `a`, with t = a / lifetime, exists for 0 <= a < lifetime (the flash while
/// t < 0.25); it is at origin + direction × (reach × (1 − (1 − t)²)), `size` × (1 − t / 2) across,
/// coloured start + (end − start) × t. The flash stays at the origin, `size` across, in the start
/// colour with its alpha falling from full to none.
struct SparkRecord {
    engine::vec3 origin{0.0f};
    float size = 0.0f;  // across, at birth
    engine::vec3 direction{0.0f};
    float reach = 0.0f;  // how far it has flown at the end of its life
    engine::Color start_color;
    engine::Color end_color;
    std::uint32_t birth_frame = 0;  // the low bits of the frame number, which wrap as the shader's do
    float lifetime = 0.0f;          // seconds; a spark of no lifetime is never shown
    std::uint32_t flash = 0;        // 1 for the flash at the heart of the burst
    std::uint32_t unused = 0;
};

// The instance data of the spark shader, as it lies in memory.
static_assert(sizeof(SparkRecord) == 20 * sizeof(float));

/// Most sparks one burst shows, whatever its count says.
inline constexpr int max_sparks_per_burst = 4096;

/// Appends the records of a burst's sparks, from `origin`: the same for the same settings and
/// seed. Sparks slow down as they fly out, like debris in a puff of gas, and a flash at the heart
/// of the explosion (if the burst has one) is gone after the first quarter of its life.
void spark_records(const engine::ParticleBurst& burst, engine::vec3 origin, std::vector<SparkRecord>& out);

}  // namespace backend::sdl
