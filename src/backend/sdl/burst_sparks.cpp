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

float unit(std::uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24); }

engine::Color lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void burst_sparks(const engine::ParticleBurst& burst, engine::vec3 origin, float age, std::vector<Spark>& out) {
    SparkPattern pattern;
    pattern.fit(burst);
    pattern.sparks(burst, origin, age, out);
}

void SparkPattern::fit(const engine::ParticleBurst& burst) {
    const int count = std::clamp(burst.count, 0, max_sparks_per_burst);
    if (count == m_count && burst.speed == m_speed && burst.seed == m_seed) return;
    m_count = count;
    m_speed = burst.speed;
    m_seed = burst.seed;
    m_flights.clear();
    for (int i = 0; i < count; ++i) {
        std::uint64_t h = mix((static_cast<std::uint64_t>(burst.seed) << 32) | static_cast<std::uint32_t>(i));
        float z = unit(h) * 2.0f - 1.0f;
        float phi = unit(mix(h)) * 6.2831853f;
        float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        m_flights.push_back(Flight{engine::vec3(ring * std::cos(phi), z, ring * std::sin(phi)),
                                   burst.speed * (0.35f + 0.65f * unit(mix(h + 1))), 0.6f + 0.4f * unit(mix(h + 2))});
    }
}

void SparkPattern::sparks(const engine::ParticleBurst& burst, engine::vec3 origin, float age,
                          std::vector<Spark>& out) const {
    if (!(burst.lifetime > 0.0f) || !(age >= 0.0f) || age >= burst.lifetime) return;
    const float t = age / burst.lifetime;
    // Sparks slow down as they fly out, like debris in a puff of gas.
    const float travel = 1.0f - (1.0f - t) * (1.0f - t);
    const engine::Color color = lerp(burst.start_color, burst.end_color, t);
    const float shrink = 1.0f - 0.5f * t;
    for (const Flight& f : m_flights)
        out.push_back(Spark{origin + f.direction * (f.speed * burst.lifetime * 0.5f * travel),
                            burst.size * f.size * shrink, color});
    // The flash at the heart of the explosion, gone after the first quarter of its life.
    if (burst.flash && !m_flights.empty() && t < 0.25f) {
        engine::Color flash = burst.start_color;
        flash.a *= 1.0f - t / 0.25f;
        out.push_back(Spark{origin, burst.size * 5.0f, flash});
    }
}

}  // namespace backend::sdl
