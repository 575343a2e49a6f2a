/*
 * Keeps the fewest shots per mission in a list where mission n sits at index n − 1 and 0 means not
 * won. Nothing is held in memory between calls: each win reads the file, compares, and writes the
 * whole list back only for a better result.
 */
#include "game/app/player_records.hpp"

#include <string>

#include "engine/json/json.hpp"
#include "game/app/profile_file.hpp"

namespace game {

void to_json(engine::Json& out, const PlayerRecords& value) {
    engine::Json shots = engine::Json::array();
    for (std::int32_t n : value.Best_Shots) shots.push_back(n);
    out["Best_Shots"] = shots;
}

void from_json(const engine::Json& in, PlayerRecords& value, engine::MemberProblems* problems) {
    if (!in.is_object()) return;
    auto it = in.find("Best_Shots");
    if (it == in.end()) return;
    if (!it->is_array()) {
        if (problems != nullptr) problems->add("Best_Shots", *it, "a list of shot counts");
        return;
    }
    // Cleared only after the type check, so a "Best_Shots" that is not a list leaves the record as
    // it was.
    value.Best_Shots.clear();
    for (const engine::Json& n : *it) {
        if (value.Best_Shots.size() >= static_cast<std::size_t>(PlayerRecords::last_mission)) break;
        // The type test comes first, so get() is reached for whole numbers only.
        const bool usable = n.is_number_integer() && n.get<std::int64_t>() >= 0 && n.get<std::int64_t>() < 1000000;
        if (!usable && problems != nullptr)
            problems->add("Best_Shots[" + std::to_string(value.Best_Shots.size()) + "]", n, "a whole number of shots");
        // A bad entry still takes its place as 0, or later missions would shift: [12, "x", 9]
        // reads as 12, 0, 9.
        value.Best_Shots.push_back(usable ? static_cast<std::int32_t>(n.get<std::int64_t>()) : 0);
    }
}

std::int32_t PlayerRecords::best(std::int32_t mission) const {
    if (mission < 1 || static_cast<std::size_t>(mission) > Best_Shots.size()) return 0;
    return Best_Shots[static_cast<std::size_t>(mission - 1)];
}

PlayerRecords load_player_records(engine::Services& services) {
    return read_profile<PlayerRecords>(services, PlayerRecords::file).record.value_or(PlayerRecords{});
}

bool record_mission_won(engine::Services& services, std::int32_t mission, std::int32_t shots) {
    // Nothing to record counts as success; false is kept for a failed write.
    if (mission < 1 || mission > PlayerRecords::last_mission || shots < 1) return true;
    ProfileRead<PlayerRecords> read = read_profile<PlayerRecords>(services, PlayerRecords::file);
    PlayerRecords records = read.record.value_or(PlayerRecords{});
    const std::int32_t best = records.best(mission);
    if (best != 0 && best <= shots) return true;
    // The gap is filled with 0: winning mission 5 with two entries stored leaves missions 3 and 4
    // as not won.
    if (records.Best_Shots.size() < static_cast<std::size_t>(mission)) records.Best_Shots.resize(static_cast<std::size_t>(mission), 0);
    records.Best_Shots[static_cast<std::size_t>(mission - 1)] = shots;
    return write_profile(services, PlayerRecords::file, records, read.keep_file);
}

}  // namespace game
