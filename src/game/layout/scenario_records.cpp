// Placeholder bodies until the scenario files land.
#include "game/layout/scenario_records.hpp"

namespace game {
GamesConfig GamesConfig::CreateFromJSON(const std::string&) { return {}; }
void to_json(engine::Json&, const PlanetConfig&) {}
void from_json(const engine::Json&, PlanetConfig&) {}
void to_json(engine::Json&, const GameConfig&) {}
void from_json(const engine::Json&, GameConfig&) {}
void to_json(engine::Json&, const GamesConfig&) {}
void from_json(const engine::Json&, GamesConfig&) {}
}  // namespace game
