/*
 * Checks how a particle burst becomes spark records: how many come out, where they start, and how
 * the seed decides their directions and reach. The tests build a burst, pass it through one helper
 * that calls spark_records with a fixed origin, and inspect the vector it returns.
 */
#include "backend/sdl/burst_sparks.hpp"

#include <gtest/gtest.h>

#include "engine/render/particle_burst.hpp"

namespace {

using backend::sdl::spark_records;
using backend::sdl::SparkRecord;

std::vector<SparkRecord> of(const engine::ParticleBurst& burst) {
    std::vector<SparkRecord> out;
    spark_records(burst, engine::vec3(10.0f, 0.0f, 5.0f), out);
    return out;
}

TEST(BurstSparks, OneRecordASparkAndOneForTheFlash) {
    struct Case {
        int count;
        float lifetime;
        bool flash;
        std::size_t records;
    };
    // A burst with no sparks or no lifetime expects no flash either: {0, 1.0f, true} gives 0
    // records, not 1. Fifty million sparks are cut to the cap.
    const Case cases[] = {
        {20, 1.0f, true, 21},  {20, 1.0f, false, 20}, {0, 1.0f, true, 0},
        {-5, 1.0f, true, 0},   {20, 0.0f, true, 0},   {50'000'000, 1.0f, false, backend::sdl::max_sparks_per_burst},
    };
    for (const Case& c : cases) {
        engine::ParticleBurst burst;
        burst.count = c.count;
        burst.lifetime = c.lifetime;
        burst.flash = c.flash;
        const std::vector<SparkRecord> records = of(burst);
        ASSERT_EQ(records.size(), c.records) << c.count << " sparks, lifetime " << c.lifetime;
        // The flash record is expected last; the emptiness check comes first because back() on an
        // empty vector is undefined.
        if (c.flash && !records.empty()) {
            EXPECT_EQ(records.back().flash, 1u);
        }
        for (const SparkRecord& r : records) EXPECT_EQ(r.origin, engine::vec3(10.0f, 0.0f, 5.0f));
    }
}

TEST(BurstSparks, AreTheSameForTheSameSeedAndFlyEveryWay) {
    engine::ParticleBurst burst;
    burst.seed = 1234;
    burst.flash = false;
    const std::vector<SparkRecord> first = of(burst);
    const std::vector<SparkRecord> again = of(burst);
    ASSERT_EQ(first.size(), again.size());
    engine::vec3 mean(0.0f);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].direction, again[i].direction);
        EXPECT_EQ(first[i].reach, again[i].reach);
        EXPECT_NEAR(glm::length(first[i].direction), 1.0f, 1e-5f);
        // The average of unit vectors has length 1 if they all point one way and nears 0 when they
        // spread evenly.
        mean += first[i].direction / static_cast<float>(first.size());
    }
    EXPECT_LT(glm::length(mean), 0.3f) << "a burst, not a jet";

    burst.seed = 99;
    EXPECT_NE(of(burst).front().direction, first.front().direction) << "another seed, another burst";
}

}  // namespace
