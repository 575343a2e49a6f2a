#pragma once

#include <string>
#include <string_view>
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
void from_json(const engine::Json& in, PlanetConfig& value, engine::MemberProblems* problems = nullptr);
void to_json(engine::Json& out, const GameConfig& value);
void from_json(const engine::Json& in, GameConfig& value, engine::MemberProblems* problems = nullptr);
void to_json(engine::Json& out, const GamesConfig& value);
void from_json(const engine::Json& in, GamesConfig& value, engine::MemberProblems* problems = nullptr);

/// Reads the JSON form. Fails, saying why, when the text is not JSON or has no "gamesConfig"
/// list; entries that are not objects are skipped. Members present but unusable (a wrong type)
/// are told to `problems`: a scenario keeps its default for them, and a planet with one is
/// refused (see is_placeable), as is one with a number too large for a 32-bit float.
engine::Result<GamesConfig> parse_games_config(std::string_view text, engine::MemberProblems* problems = nullptr);

/// The JSON form without whitespace: {"gamesConfig":[{"name":…,"difficulty":…,"planets":[…]}]}.
std::string to_json_text(const GamesConfig& games);

/// Whether a planet record can go on the field: finite centre, and a size above 0 whose pull
/// is finite too. Records from a hand-edited or damaged file may fail this.
bool is_placeable(const PlanetConfig& planet);

}  // namespace game
