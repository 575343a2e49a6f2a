// Scenario share codes, as a player pastes them: any text either refused with a reason, or read
// into a scenario that encodes to a code reading back to the same planets.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "game/layout/share_code.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    engine::Result<game::GameConfig> scenario = game::share_code::decode(text);
    if (!scenario) {
        fuzz::require(!scenario.error().empty(), "a rejection without a message");
        return 0;
    }
    fuzz::require(scenario->name.size() <= game::share_code::max_name_bytes, "a name longer than a code holds");
    for (const game::PlanetConfig& planet : scenario->planets)
        fuzz::require(game::is_placeable(planet), "a planet that cannot be placed came out of a code");

    engine::Result<game::GameConfig> again = game::share_code::decode(game::share_code::encode(*scenario));
    fuzz::require(static_cast<bool>(again), "a code made from a read code does not read",
                  again ? std::string() : again.error());
    fuzz::require(again->name == scenario->name && again->planets.size() == scenario->planets.size(),
                  "a scenario changed on its way through a code");
    for (std::size_t i = 0; i < scenario->planets.size(); ++i) {
        const game::PlanetConfig& p = scenario->planets[i];
        const game::PlanetConfig& q = again->planets[i];
        fuzz::require(p.x == q.x && p.z == q.z && p.scale == q.scale, "a planet moved on its way through a code");
    }
    return 0;
}
