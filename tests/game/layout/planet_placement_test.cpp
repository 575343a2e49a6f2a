#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/layout/planet_placement.hpp"

namespace {

using game::PlacementRules;
using game::PlanetConfig;

double gap_to_station(const PlanetConfig& p, double sx, double sz) {
    return std::hypot(double(p.x) - sx, double(p.z) - sz) - 20.0 * p.scale;
}

double gap_between(const PlanetConfig& a, const PlanetConfig& b) {
    return std::hypot(double(a.x) - b.x, double(a.z) - b.z) - 20.0 * a.scale - 20.0 * b.scale;
}

int ordinal_of(const std::string& name) {
    const std::string prefix = "Planet - ";
    EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
    return std::stoi(name.substr(prefix.size()));
}

TEST(PlanetPlacement, ClearanceExactlyAtTheMinimumIsAccepted) {
    PlacementRules rules;
    std::optional<PlanetConfig> other = PlanetConfig{"other", 0.0f, 0.0f, 0.25f};  // size 5
    std::vector<std::optional<PlanetConfig>> planets = {std::nullopt, other};
    struct Case {
        const char* what;
        float x, z, size;
        bool stations, planet;
    } cases[] = {
        // Station 1 at (-35, 21): centre 7 away, size 2, gap exactly 5.
        {"gap 5 above station 1", -35.0f, 28.0f, 2.0f, true, true},
        {"just inside station 1's clearance", -35.0f, 27.99f, 2.0f, false, true},
        {"gap 5 left of station 2", 27.0f, 21.0f, 3.0f, true, true},
        {"just inside station 2's clearance", 27.01f, 21.0f, 3.0f, false, true},
        // The other planet (size 5) at the origin: centre 9 away, size 3, gap exactly 1.
        {"gap 1 from the other planet", 9.0f, 0.0f, 3.0f, true, true},
        {"just inside the planet clearance", 8.99f, 0.0f, 3.0f, true, false},
        {"overlapping the other planet", 0.0f, 3.0f, 2.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game::clear_of_stations(rules, c.x, c.z, c.size), c.stations);
        EXPECT_EQ(game::clear_of_planets(rules, c.x, c.z, c.size, planets), c.planet);
    }
}

TEST(PlanetPlacement, FirstPlanetFollowsTheGameOrderOfDraws) {
    // Draws: x and z over the area, then for the first planet x again and a whole z in [19, 23),
    // then the size. Seeds whose first try passes replay exactly with a second source.
    PlacementRules rules;
    int replayed = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random random(seed);
        engine::Random reference(seed);
        std::optional<PlanetConfig> p = game::draw_random_planet(random, rules, {}, 0);
        ASSERT_TRUE(p);
        if (p->name != "Planet - 0") continue;  // the first try failed the ship test
        reference.range(-35.0f, 30.0f);
        reference.range(-5.0f, 45.0f);
        float x = reference.range(-35.0f, 30.0f);
        float z = static_cast<float>(reference.range(19, 23));
        float size = reference.range(2.0f, 6.0f);
        EXPECT_EQ(p->x, x);
        EXPECT_EQ(p->z, z);
        EXPECT_EQ(p->scale, size / 20.0f);
        EXPECT_EQ(random.next_u32(), reference.next_u32()) << "no draw more, no draw less";
        ++replayed;
    }
    EXPECT_GT(replayed, 10);
}

TEST(PlanetPlacement, EveryAcceptedRandomPlanetKeepsItsClearances) {
    PlacementRules rules;
    engine::Log log;
    int first_on_ship_line = 0, first_redrawn = 0, named_in_order = 0;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random random(seed);
        game::GameConfig layout = game::draw_random_layout(random, rules, log);
        EXPECT_EQ(layout.name, "Random Game");
        EXPECT_EQ(layout.difficulty, 0.0f);
        ASSERT_GE(layout.planets.size(), 1u);
        ASSERT_LE(layout.planets.size(), 9u);
        bool in_order = true;
        for (std::size_t i = 0; i < layout.planets.size(); ++i) {
            const PlanetConfig& p = layout.planets[i];
            EXPECT_GE(p.scale, 0.1f);
            EXPECT_LE(p.scale, 0.3f);
            EXPECT_GE(p.x, -35.0f);
            EXPECT_LE(p.x, 30.0f);
            EXPECT_GE(p.z, -5.0f);
            EXPECT_LE(p.z, 45.0f);
            EXPECT_GE(gap_to_station(p, -35, 21), 5.0 - 1e-4);
            EXPECT_GE(gap_to_station(p, 35, 21), 5.0 - 1e-4);
            for (std::size_t j = 0; j < i; ++j) EXPECT_GE(gap_between(p, layout.planets[j]), 1.0 - 1e-4);
            // Each planet starts from its own ordinal; its ship rejections lower it.
            int ordinal = ordinal_of(p.name);
            EXPECT_LE(ordinal, static_cast<int>(i));
            in_order = in_order && ordinal == static_cast<int>(i);
        }
        const PlanetConfig& first = layout.planets.front();
        if (first.name == "Planet - 0") {
            EXPECT_EQ(first.z, std::floor(first.z));
            EXPECT_GE(first.z, 19.0f);
            EXPECT_LE(first.z, 22.0f);
            ++first_on_ship_line;
        } else {
            ++first_redrawn;
        }
        named_in_order += in_order;
    }
    // Both branches of the first-planet rule, and plain 0, 1, 2 … names, came up.
    EXPECT_GT(first_on_ship_line, 0);
    EXPECT_GT(first_redrawn, 0);
    EXPECT_GT(named_in_order, 0);
}

TEST(PlanetPlacement, GivesUpAfterTheBoundWhenThereIsNoRoom) {
    PlacementRules rules;
    rules.max_tries = 500;
    engine::Random random(3);
    // One planet that covers the whole area: nothing else fits anywhere.
    std::vector<std::optional<PlanetConfig>> crowded = {PlanetConfig{"huge", 0.0f, 20.0f, 10.0f}};
    EXPECT_FALSE(game::draw_random_planet(random, rules, crowded, 1));

    // Rules under which not even the first planet fits: the layout stays empty and says so.
    rules.spaceship_min_distance = 1000.0f;
    engine::Log log;
    game::GameConfig layout = game::draw_random_layout(random, rules, log);
    EXPECT_TRUE(layout.planets.empty());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back().level, engine::LogLevel::warning);
}

}  // namespace
