// The scenario file "CustomGames.json" (and the built-in missions, which share its reader):
// any text either refused with a reason or read into a list that writes and reads back to the
// same scenarios.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "game/layout/scenario_records.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    engine::Result<game::GamesConfig> games = game::parse_games_config(text);
    game::GamesConfig created = game::GamesConfig::CreateFromJSON(text);
    if (!games) {
        fuzz::require(!games.error().empty(), "a rejection without a message");
        fuzz::require(created.gamesConfig.empty(), "CreateFromJSON kept scenarios of a refused text");
        return 0;
    }
    fuzz::require(created.gamesConfig.size() == games->gamesConfig.size(), "the two readers disagree");

    engine::Result<game::GamesConfig> again = game::parse_games_config(game::to_json_text(*games));
    fuzz::require(static_cast<bool>(again), "a written scenario list does not read back",
                  again ? std::string() : again.error());
    fuzz::require(again->gamesConfig.size() == games->gamesConfig.size(), "scenarios lost on the way through the file");
    for (std::size_t i = 0; i < games->gamesConfig.size(); ++i) {
        const game::GameConfig& a = games->gamesConfig[i];
        const game::GameConfig& b = again->gamesConfig[i];
        fuzz::require(a.name == b.name && a.planets.size() == b.planets.size(), "a scenario changed on the way");
        for (std::size_t k = 0; k < a.planets.size(); ++k) {
            const game::PlanetConfig& p = a.planets[k];
            const game::PlanetConfig& q = b.planets[k];
            fuzz::require(p.name == q.name, "a planet name changed on the way");
            // Infinity has no JSON form; a planet holding it is refused by the layout either way.
            if (game::is_placeable(p))
                fuzz::require(p.x == q.x && p.z == q.z && p.scale == q.scale, "a planet moved on the way");
            fuzz::require(!game::is_placeable(p) || (std::isfinite(p.x) && std::isfinite(p.scale)),
                          "a planet that cannot be placed passed as placeable");
        }
    }
    return 0;
}
