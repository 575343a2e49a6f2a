/*
 * Turns a particle burst into fixed records, one per spark, appended to the caller's list. Each
 * spark's direction, speed and size come from hashing the burst's seed with the spark's index, so
 * no random state is kept between calls. The flash, if there is one, goes in last.
 */
#include "backend/sdl/burst_sparks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/particle_burst.hpp"

namespace backend::sdl {

namespace {

// A stateless hash (splitmix64), so that spark i of a burst is the same on every frame.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The top 24 bits over 2^24: each value fits a float exactly, so the result stays below 1.
float unit(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24); }

}  // namespace

void spark_records(const engine::ParticleBurst& burst, engine::vec3 origin, std::vector<SparkRecord>& out) {
    const int count = std::clamp(burst.count, 0, max_sparks_per_burst);
    // Written as a negation so that a NaN lifetime is turned away too.
    if (count == 0 || !(burst.lifetime > 0.0f)) return;
    // Sized once and written in place: a burst may have thousands of sparks.
    const std::size_t first = out.size();
    out.resize(first + static_cast<std::size_t>(count) + (burst.flash ? 1 : 0));
    SparkRecord spark;
    spark.origin = origin;
    spark.start_color = burst.start_color;
    spark.end_color = burst.end_color;
    spark.birth_frame = static_cast<std::uint32_t>(burst.birth_frame);
    spark.lifetime = burst.lifetime;
    for (int i = 0; i < count; ++i) {
        // Seed above, index below: seed 3 and spark 5 hash 0x300000005.
        std::uint64_t h = mix((static_cast<std::uint64_t>(burst.seed) << 32) | static_cast<std::uint32_t>(i));
        // An even height and an even angle around the axis spread directions evenly over the
        // sphere.
        float z = unit(h) * 2.0f - 1.0f;
        float phi = unit(mix(h)) * 6.2831853f;
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const float speed = burst.speed * (0.35f + 0.65f * unit(mix(h + 1)));
        spark.direction = engine::vec3(ring * std::cos(phi), z, ring * std::sin(phi));
        // Half, because a spark slowing evenly to rest averages half its starting speed: 4 for 2
        // seconds reaches 4.
        spark.reach = speed * burst.lifetime * 0.5f;
        spark.size = burst.size * (0.6f + 0.4f * unit(mix(h + 2)));
        out[first + static_cast<std::size_t>(i)] = spark;
    }
    if (burst.flash) {
        spark.direction = engine::vec3(0.0f);
        spark.reach = 0.0f;
        spark.size = burst.size * 5.0f;
        spark.flash = 1;
        out.back() = spark;
    }
}

}  // namespace backend::sdl
