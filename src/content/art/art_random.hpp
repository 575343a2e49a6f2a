#pragma once

#include <cstdint>

namespace content::art {

/// The art's own deterministic numbers (splitmix64). Assets must not draw from the game's
/// random source: that would shift every later draw of a seeded match.
class ArtRandom {
public:
    explicit ArtRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    float uniform() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    /// Uniform in [lo, hi).
    float between(float lo, float hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t m_state;
};

}  // namespace content::art
