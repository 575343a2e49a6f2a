#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/json.hpp"

namespace engine {
struct Services;
}

namespace game {

/// The player's records, kept in "Player_Records.json" beside the profile: the fewest shots
/// each mission was won in, by mission number − 1 (0 while it has not been won).
struct PlayerRecords {
    std::vector<std::int32_t> Best_Shots;

    /// The fewest shots mission `mission` was won in; 0 while it has not been won.
    std::int32_t best(std::int32_t mission) const;

    static constexpr const char* file = "/Player_Records.json";
    /// Missions past this number are not recorded (the file stays small whatever it is told).
    static constexpr std::int32_t last_mission = 1000;
};

void to_json(engine::Json& out, const PlayerRecords& value);
/// Reads "Best_Shots"; a count that is not a whole number from 0 up reads as not won, and is
/// told to `problems`.
void from_json(const engine::Json& in, PlayerRecords& value, engine::MemberProblems* problems = nullptr);

/// The records in the data folder; empty when there are none yet or the file was unusable (it is
/// then kept aside).
PlayerRecords load_player_records(engine::Services& services);

/// Records a won mission: its shots become the mission's best when fewer. The file is written
/// (atomically) only when the best changed; false when it could not be written.
bool record_mission_won(engine::Services& services, std::int32_t mission, std::int32_t shots);

}  // namespace game
