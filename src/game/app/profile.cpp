/*
 * Converts the ship choices and the mission progress to JSON and back, with one pair of functions
 * for each type. A Settings record nests two ShipSettings, and one list of problems is passed down
 * through the reading. Numbers are not checked for range here, so the code that uses them as
 * indices must bound them, as GameManager does by wrapping.
 */
#include "game/app/profile.hpp"

namespace game {

void to_json(engine::Json& out, const ShipSettings& value) {
    out = engine::Json::object();
    out["Spaceship_Class"] = value.Spaceship_Class;
    out["Spaceship_Color"] = value.Spaceship_Color;
}

void from_json(const engine::Json& in, ShipSettings& value, engine::MemberProblems* problems) {
    engine::read_member(in, "Spaceship_Class", value.Spaceship_Class, problems);
    engine::read_member(in, "Spaceship_Color", value.Spaceship_Color, problems);
}

void to_json(engine::Json& out, const Settings& value) {
    out = engine::Json::object();
    out["Ship_1_Settings"] = value.Ship_1_Settings;
    out["Ship_2_Settings"] = value.Ship_2_Settings;
}

void from_json(const engine::Json& in, Settings& value, engine::MemberProblems* problems) {
    engine::read_member(in, "Ship_1_Settings", value.Ship_1_Settings, problems);
    engine::read_member(in, "Ship_2_Settings", value.Ship_2_Settings, problems);
}

void to_json(engine::Json& out, const Achivements& value) {
    out = engine::Json::object();
    out["Level_Reached"] = value.Level_Reached;
    out["Maximum_Level_Possible"] = value.Maximum_Level_Possible;
}

void from_json(const engine::Json& in, Achivements& value, engine::MemberProblems* problems) {
    // The texts are the stored format: a name changed here but not in to_json() no longer finds
    // what was saved.
    engine::read_member(in, "Level_Reached", value.Level_Reached, problems);
    engine::read_member(in, "Maximum_Level_Possible", value.Maximum_Level_Possible, problems);
}

}  // namespace game
