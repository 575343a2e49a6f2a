#include "engine/core/random.hpp"

#include <cmath>

namespace engine {

void Random::reseed(std::uint64_t seed) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    m_engine.seed(sequence);
}

float Random::range(float min, float max) {
    // 2^24 + 1 equally spaced steps from 0 to 1, so that both ends can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uint32_t k = next_u32() % (steps + 1u);
    float unit = static_cast<float>(k) / static_cast<float>(steps);
    return min + (max - min) * unit;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a retry loop.
    std::uint64_t k = (static_cast<std::uint64_t>(next_u32()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(k));
}

glm::quat Random::rotation() {
    // Shoemake's method: uniform over the sphere of unit quaternions.
    constexpr float two_pi = 6.28318530718f;
    float u1 = range(0.0f, 1.0f);
    float u2 = range(0.0f, 1.0f);
    float u3 = range(0.0f, 1.0f);
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    return glm::normalize(glm::quat(a * std::sin(two_pi * u2), a * std::cos(two_pi * u2),
                                    b * std::sin(two_pi * u3), b * std::cos(two_pi * u3)));
}

}  // namespace engine
