#pragma once

#include <cstdint>
#include <random>

#include <glm/gtc/quaternion.hpp>

namespace engine {

/// The one random source of the game. Every draw goes through it, so a seed and an input script
/// replay the same match. The mappings from raw bits to values are our own, not the standard
/// library's distributions, so that results are the same with every standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    /// A float between `min` and `max`, both included.
    float range(float min, float max);
    /// A whole number from `min` up to but excluding `max`; `min` when the range is empty.
    int range(int min, int max);
    /// A uniformly random rotation.
    glm::quat rotation();

    std::uint32_t next_u32() { return static_cast<std::uint32_t>(m_engine()); }

private:
    std::mt19937 m_engine;
};

}  // namespace engine
