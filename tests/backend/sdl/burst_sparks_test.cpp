#include "backend/sdl/burst_sparks.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/particle_burst.hpp"

namespace {

using backend::sdl::burst_sparks;
using backend::sdl::Spark;

std::vector<Spark> at(const engine::ParticleBurst& burst, float age) {
    std::vector<Spark> out;
    burst_sparks(burst, engine::vec3(10.0f, 0.0f, 5.0f), age, out);
    return out;
}

float mean_distance(const std::vector<Spark>& sparks) {
    float sum = 0.0f;
    for (const Spark& s : sparks) sum += glm::length(s.position - engine::vec3(10.0f, 0.0f, 5.0f));
    return sum / static_cast<float>(sparks.size());
}

TEST(BurstSparks, ExistOnlyDuringTheBurstsLifetime) {
    engine::ParticleBurst burst;
    burst.count = 20;
    burst.lifetime = 1.0f;
    EXPECT_TRUE(at(burst, -0.01f).empty());
    EXPECT_EQ(at(burst, 0.1f).size(), 21u) << "the sparks and the flash at the heart";
    EXPECT_EQ(at(burst, 0.5f).size(), 20u) << "the flash is over";
    EXPECT_TRUE(at(burst, 1.0f).empty());
    burst.lifetime = 0.0f;
    EXPECT_TRUE(at(burst, 0.0f).empty());
}

TEST(BurstSparks, AreTheSameEveryTimeAndFlyOutwardsWhileFading) {
    engine::ParticleBurst burst;
    burst.seed = 1234;
    std::vector<Spark> early = at(burst, 0.3f);
    std::vector<Spark> again = at(burst, 0.3f);
    ASSERT_EQ(early.size(), again.size());
    for (std::size_t i = 0; i < early.size(); ++i) EXPECT_EQ(early[i].position, again[i].position);

    std::vector<Spark> late = at(burst, 0.7f);
    EXPECT_GT(mean_distance(late), mean_distance(early) * 1.2f);
    EXPECT_LT(late.front().color.a, early.front().color.a);

    burst.seed = 99;
    EXPECT_NE(at(burst, 0.3f).front().position, early.front().position) << "another seed, another burst";
}

TEST(BurstSparks, AHugeCountIsCapped) {
    engine::ParticleBurst burst;
    burst.count = 50'000'000;
    EXPECT_LE(at(burst, 0.5f).size(), static_cast<std::size_t>(backend::sdl::max_sparks_per_burst));
    burst.count = -5;
    EXPECT_TRUE(at(burst, 0.5f).empty());
}

}  // namespace
