/*
 * Draws random planets by rejection: draw_random_planet proposes a position and size until both
 * clearance tests pass or the tries run out. draw_random_layout repeats this for each planet,
 * passing along those already drawn.
 */
#include "game/layout/planet_placement.hpp"

#include <cmath>
#include <string>

namespace game {
namespace {

float distance(float ax, float az, float bx, float bz) {
    float dx = ax - bx;
    float dz = az - bz;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Size is taken off as a radius: 10 units from a station, size 5 leaves a gap of 5 and passes,
// size 6 leaves 4 and fails.
bool clear_of_stations(const PlacementRules& rules, float x, float z, float size) {
    for (const engine::vec2& station : rules.stations)
        if (distance(x, z, station.x, station.y) - size < rules.spaceship_min_distance) return false;
    return true;
}

bool clear_of_planets(const PlacementRules& rules, float x, float z, float size,
                      const std::vector<std::optional<PlanetConfig>>& planets) {
    for (const std::optional<PlanetConfig>& other : planets) {
        // draw_random_layout passes a list at its full length, with slots still empty for planets
        // not yet drawn.
        if (!other) continue;
        float gap = distance(x, z, other->x, other->z) - size - planet_size_per_scale * other->scale;
        if (gap < rules.planet_min_distance) return false;
    }
    return true;
}

std::optional<PlanetConfig> draw_random_planet(engine::Random& random, const PlacementRules& rules,
                                               const std::vector<std::optional<PlanetConfig>>& planets,
                                               std::int32_t number_of_planet) {
    std::int32_t n = number_of_planet;
    // The order of the draws is part of the game: a seed must replay the same layout.
    for (int attempt = 0; attempt < rules.max_tries; ++attempt) {
        float x = random.range(rules.x.min, rules.x.max);
        float z = random.range(rules.z.min, rules.z.max);
        // The x and z above are drawn even when replaced here, so such a try uses five draws
        // instead of three.
        if (n == 0) {
            // The first planet stands between the ships, on or near their line.
            x = random.range(rules.x.min, rules.x.max);
            z = static_cast<float>(random.range(19, 23));
        }
        float size = random.range(rules.size.min, rules.size.max);
        if (!clear_of_stations(rules, x, z, size)) {
            // The lowered number also steers the next try: 0 becomes -1 and draws from the full
            // ranges, while 1 becomes 0 and draws near the line.
            --n;
            continue;
        }
        if (!clear_of_planets(rules, x, z, size, planets)) continue;
        PlanetConfig planet;
        planet.name = "Planet - " + std::to_string(n);
        planet.x = x;
        planet.z = z;
        // Turns the radius back into a scale: size 5 gives 0.25.
        planet.scale = size / planet_size_per_scale;
        return planet;
    }
    return std::nullopt;
}

GameConfig draw_random_layout(engine::Random& random, const PlacementRules& rules, engine::Log& log) {
    int count = random.range(1, 10);
    std::vector<std::optional<PlanetConfig>> drawn(static_cast<std::size_t>(count));
    GameConfig layout;
    layout.name = "Random Game";
    layout.difficulty = 0.0f;
    for (int i = 0; i < count; ++i) {
        std::optional<PlanetConfig> planet = draw_random_planet(random, rules, drawn, i);
        if (!planet) {
            log.warning("Random layout: no room for planet " + std::to_string(i + 1) + " of " +
                        std::to_string(count) + "; playing with " + std::to_string(i));
            break;
        }
        // Copied before the move below, which may empty the name; later draws test against this
        // copy.
        drawn[static_cast<std::size_t>(i)] = planet;
        layout.planets.push_back(std::move(*planet));
    }
    return layout;
}

}  // namespace game
