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
    /// The missions of the game, one button each in the missions menu: what bounds every
    /// loop over missions, whatever a stored Maximum_Level_Possible says.
    static constexpr std::int32_t mission_count = 21;

    std::int32_t Level_Reached = 0;
    std::int32_t Maximum_Level_Possible = 21;
};

void to_json(engine::Json& out, const ShipSettings& value);
void from_json(const engine::Json& in, ShipSettings& value, engine::MemberProblems* problems = nullptr);
void to_json(engine::Json& out, const Settings& value);
void from_json(const engine::Json& in, Settings& value, engine::MemberProblems* problems = nullptr);
void to_json(engine::Json& out, const Achivements& value);
void from_json(const engine::Json& in, Achivements& value, engine::MemberProblems* problems = nullptr);

}  // namespace game
