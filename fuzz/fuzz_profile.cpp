// The profile files "Player_Settings.json" and "Player_Achivements.json": any text read into
// the records, and the records written and read back unchanged.

#include <cstddef>
#include <cstdint>

#include "engine/json/json.hpp"
#include "fuzz_check.hpp"
#include "game/app/profile.hpp"

namespace {

template <class Record>
Record read_back(const Record& record) {
    engine::Json json;
    to_json(json, record);
    engine::Result<engine::Json> parsed = engine::parse_json(engine::to_compact_text(json));
    fuzz::require(static_cast<bool>(parsed), "a written profile does not parse");
    Record again;
    from_json(*parsed, again);
    return again;
}

bool same(const game::ShipSettings& a, const game::ShipSettings& b) {
    return a.Spaceship_Class == b.Spaceship_Class && a.Spaceship_Color == b.Spaceship_Color;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<engine::Json> json = engine::parse_json(fuzz::as_text(data, size));
    if (!json) {
        fuzz::require(!json.error().empty(), "a rejection without a message");
        return 0;
    }
    game::Settings settings;
    from_json(*json, settings);
    game::Settings settings_again = read_back(settings);
    fuzz::require(same(settings.Ship_1_Settings, settings_again.Ship_1_Settings) &&
                      same(settings.Ship_2_Settings, settings_again.Ship_2_Settings),
                  "settings changed on the way through the file");

    game::Achivements achievements;
    from_json(*json, achievements);
    game::Achivements achievements_again = read_back(achievements);
    fuzz::require(achievements.Level_Reached == achievements_again.Level_Reached &&
                      achievements.Maximum_Level_Possible == achievements_again.Maximum_Level_Possible,
                  "achievements changed on the way through the file");
    return 0;
}
