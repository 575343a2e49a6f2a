#pragma once

#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/json/json.hpp"

namespace game {

/// One planet of a scenario: its base name, its centre on the field and its uniform scale.
struct PlanetConfig {
    std::string name;
    float x = 0.0f;
    float z = 0.0f;
    float scale = 0.0f;
};

/// One scenario: a named list of planets.
struct GameConfig {
    std::string name;
    float difficulty = 0.0f;
    std::vector<PlanetConfig> planets;
};

/// A list of scenarios; positions are the scenario numbers (0-based).
struct GamesConfig {
    std::vector<GameConfig> gamesConfig;

    /// Reads the JSON form; text that is not a list of scenarios gives an empty list.
    static GamesConfig CreateFromJSON(const std::string& jsonString);
};

void to_json(engine::Json& out, const PlanetConfig& value);
void from_json(const engine::Json& in, PlanetConfig& value);
void to_json(engine::Json& out, const GameConfig& value);
void from_json(const engine::Json& in, GameConfig& value);
void to_json(engine::Json& out, const GamesConfig& value);
void from_json(const engine::Json& in, GamesConfig& value);

}  // namespace game
