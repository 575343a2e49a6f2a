#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "game/layout/scenario_records.hpp"

namespace game {

/// Where random planets may go and how much room they keep. Sizes are in field units and act
/// as radii: a planet's size is 20 × its scale.
struct PlacementRules {
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };
    Range x{-35.0f, 30.0f};
    Range z{-5.0f, 45.0f};
    Range size{2.0f, 6.0f};
    /// Least gap between a planet's surface and a ship station.
    float spaceship_min_distance = 5.0f;
    /// Least gap between the surfaces of two planets.
    float planet_min_distance = 1.0f;
    /// The ship stations (x, z) of players 1 and 2.
    engine::vec2 stations[2] = {{-35.0f, 21.0f}, {35.0f, 21.0f}};
    /// Draws per planet before giving up: a crowded editor field can leave no room at all.
    int max_tries = 10000;
};

/// Field units of planet size per unit of scale: the planet model's radius at scale 1.
inline constexpr float planet_size_per_scale = 20.0f;

/// True when a planet of `size` at (x, z) keeps at least the ship clearance from both stations
/// (a gap exactly equal to the minimum is enough).
bool clear_of_stations(const PlacementRules& rules, float x, float z, float size);

/// True when it keeps at least the planet clearance from every present entry of `planets`.
bool clear_of_planets(const PlacementRules& rules, float x, float z, float size,
                      const std::vector<std::optional<PlanetConfig>>& planets);

/// Draws one planet clear of the stations and of every present entry of `planets`, named
/// "Planet - " + its ordinal; the first planet (ordinal 0) is drawn near the ships' line, at a
/// whole-number z from 19 to 22. A try that fails the ship test lowers the ordinal, so the
/// name can carry a lower, even negative, number. Nothing after `rules.max_tries` failed tries.
std::optional<PlanetConfig> draw_random_planet(engine::Random& random, const PlacementRules& rules,
                                               const std::vector<std::optional<PlanetConfig>>& planets,
                                               std::int32_t number_of_planet);

/// A layout of 1 to 9 random planets named "Random Game". Should a planet find no room (it
/// cannot on an empty field with the usual rules), the layout keeps those drawn so far and
/// the log says so.
GameConfig draw_random_layout(engine::Random& random, const PlacementRules& rules, engine::Log& log);

}  // namespace game
