#pragma once

#include <cstdint>

#include "engine/json/json.hpp"

namespace game {

/// The ship choice of one player: a class of the catalogue and a colour number of that class.
struct ShipSettings {
    std::int32_t Spaceship_Class = 0;
    std::int32_t Spaceship_Color = 0;
};

/// The ship choices of both players; player 1 is also the player of missions and training.
struct Settings {
    ShipSettings Ship_1_Settings;
    ShipSettings Ship_2_Settings;
};

/// Mission progress.
struct Achivements {
    std::int32_t Level_Reached = 0;
    std::int32_t Maximum_Level_Possible = 21;
};

void to_json(engine::Json& out, const ShipSettings& value);
void from_json(const engine::Json& in, ShipSettings& value);
void to_json(engine::Json& out, const Settings& value);
void from_json(const engine::Json& in, Settings& value);
void to_json(engine::Json& out, const Achivements& value);
void from_json(const engine::Json& in, Achivements& value);

}  // namespace game
