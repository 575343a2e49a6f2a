/*
 * Converts scenarios between records and JSON, one nesting level per type: the list holds
 * scenarios and a scenario holds planets, with read_list and write_list calling the conversion of
 * their element type. Below the top level reading carries on past damage and notes it in the
 * optional collector, whose prefix spells the path to the entry being read. A damaged planet stays
 * in the list with a NaN centre, so whoever places planets has to ask is_placeable first.
 */
#include "game/layout/scenario_records.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {
namespace {

using engine::Json;

// Replaces `list` with the entries under `key`; it ends up empty when the member is missing or is
// not an array. Entries that are not objects are dropped, so a record's index can be lower than
// its position in the file.
template <class Record>
void read_list(const Json& in, std::string_view key, std::vector<Record>& list, engine::MemberProblems* problems) {
    list.clear();
    auto it = in.find(key);
    if (it == in.end() || !it->is_array()) return;
    const std::size_t outer = problems != nullptr ? problems->prefix.size() : 0;
    std::size_t position = 0;  // in the file, so that the log points at the entry a reader sees there
    for (const Json& entry : *it) {
        // Nested lists extend the same prefix, so the first planet of the third scenario is
        // reported under "gamesConfig[2].planets[0].". Cutting back to `outer` after each entry
        // restores what the enclosing level had built.
        if (problems != nullptr)
            problems->prefix.append(key).append("[").append(std::to_string(position)).append("].");
        ++position;
        if (entry.is_object()) {
            Record record;
            from_json(entry, record, problems);
            list.push_back(std::move(record));
        }
        if (problems != nullptr) problems->prefix.resize(outer);
    }
}

template <class Record>
Json write_list(const std::vector<Record>& list) {
    Json out = Json::array();
    for (const Record& record : list) {
        Json entry;
        to_json(entry, record);
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

GamesConfig GamesConfig::CreateFromJSON(const std::string& jsonString) {
    engine::Result<GamesConfig> parsed = parse_games_config(jsonString);
    return parsed ? std::move(parsed.value()) : GamesConfig{};
}

void to_json(Json& out, const PlanetConfig& value) {
    out = Json::object();
    out["name"] = value.name;
    out["x"] = value.x;
    out["z"] = value.z;
    out["scale"] = value.scale;
}

void from_json(const Json& in, PlanetConfig& value, engine::MemberProblems* problems) {
    // Stands in when the caller passes no collector, so that damage is noticed either way. The
    // collector may already hold lines of earlier planets, which is why the count before reading
    // is compared and not whether it is empty.
    engine::MemberProblems own;
    engine::MemberProblems& found = problems != nullptr ? *problems : own;
    const std::size_t before = found.lines.size();
    engine::read_member(in, "name", value.name, &found);
    engine::read_member(in, "x", value.x, &found);
    engine::read_member(in, "z", value.z, &found);
    engine::read_member(in, "scale", value.scale, &found);
    // A planet with a damaged member is refused as a whole, like one with a number out of
    // range: with a default in its place it would be another planet than the one saved.
    if (found.lines.size() != before) value.x = std::numeric_limits<float>::quiet_NaN();
}

void to_json(Json& out, const GameConfig& value) {
    out = Json::object();
    out["name"] = value.name;
    out["difficulty"] = value.difficulty;
    out["planets"] = write_list(value.planets);
}

void from_json(const Json& in, GameConfig& value, engine::MemberProblems* problems) {
    engine::read_member(in, "name", value.name, problems);
    engine::read_member(in, "difficulty", value.difficulty, problems);
    read_list(in, "planets", value.planets, problems);
}

void to_json(Json& out, const GamesConfig& value) {
    out = Json::object();
    out["gamesConfig"] = write_list(value.gamesConfig);
}

void from_json(const Json& in, GamesConfig& value, engine::MemberProblems* problems) {
    read_list(in, "gamesConfig", value.gamesConfig, problems);
}

engine::Result<GamesConfig> parse_games_config(std::string_view text, engine::MemberProblems* problems) {
    engine::Result<Json> json = engine::parse_json(text);
    if (!json) return engine::failure("not valid JSON: " + json.error());
    // Anything but an object gives end() here, and the test below stops before dereferencing it.
    auto list = json->is_object() ? json->find("gamesConfig") : json->end();
    if (!json->is_object() || list == json->end() || !list->is_array())
        return engine::failure("expected an object with a \"gamesConfig\" list of scenarios");
    GamesConfig games;
    from_json(*json, games, problems);
    return games;
}

std::string to_json_text(const GamesConfig& games) {
    Json out;
    to_json(out, games);
    return engine::to_compact_text(out);
}

bool is_placeable(const PlanetConfig& planet) {
    if (!std::isfinite(planet.x) || !std::isfinite(planet.z) || !std::isfinite(planet.scale)) return false;
    if (!(planet.scale > 0.0f)) return false;
    // The planet's pull grows with the square of its scale; beyond about 1e19 it overflows.
    float half = planet.scale * 0.5f;
    // A scale of 2 gives 1 * 1 * 3.14159. A scale of 3e19 gives 2.25e38 * 3.14159, past the
    // largest float of about 3.4e38, so the result is infinite and the planet is turned down.
    return std::isfinite(half * half * 3.14159f);
}

}  // namespace game
