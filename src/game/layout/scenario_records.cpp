#include "game/layout/scenario_records.hpp"

#include <cmath>
#include <cstdint>

namespace game {
namespace {

using engine::Json;

// The same JSON with 64-bit floats: only for text whose numbers overflow a 32-bit float.
using WideJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, double>;

// A scenario file nests four levels deep; the parser itself takes any depth, but the copy
// below recurses, and a crafted file nested a hundred thousand levels would overflow the stack.
constexpr int max_narrowed_depth = 64;

struct TooDeep {};

Json narrowed(const WideJson& wide, int depth = 0) {
    if (depth > max_narrowed_depth) throw TooDeep{};
    switch (wide.type()) {
        case nlohmann::json::value_t::object: {
            Json out = Json::object();
            for (auto it = wide.begin(); it != wide.end(); ++it) out[it.key()] = narrowed(it.value(), depth + 1);
            return out;
        }
        case nlohmann::json::value_t::array: {
            Json out = Json::array();
            for (const WideJson& value : wide) out.push_back(narrowed(value, depth + 1));
            return out;
        }
        case nlohmann::json::value_t::number_float: return static_cast<float>(wide.get<double>());
        case nlohmann::json::value_t::number_integer: return wide.get<std::int64_t>();
        case nlohmann::json::value_t::number_unsigned: return wide.get<std::uint64_t>();
        case nlohmann::json::value_t::string: return wide.get<std::string>();
        case nlohmann::json::value_t::boolean: return wide.get<bool>();
        default: return nullptr;
    }
}

engine::Result<Json> parse_tolerating_overflow(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::out_of_range&) {
        // A number beyond the 32-bit range (a hand-edited file): read it as infinity, so that
        // only the planet that carries it is refused and the rest of the list still loads. The
        // exact parse above stays the normal path: going through 64 bits rounds a few floats twice.
        try {
            return narrowed(WideJson::parse(text.begin(), text.end()));
        } catch (const nlohmann::json::exception& e) {
            return engine::failure(e.what());
        } catch (const TooDeep&) {
            return engine::failure("nested more than " + std::to_string(max_narrowed_depth) + " levels deep");
        }
    } catch (const nlohmann::json::exception& e) {
        return engine::failure(e.what());
    }
}

template <class Record>
void read_list(const Json& in, std::string_view key, std::vector<Record>& list) {
    list.clear();
    auto it = in.find(key);
    if (it == in.end() || !it->is_array()) return;
    for (const Json& entry : *it) {
        if (!entry.is_object()) continue;
        Record record;
        from_json(entry, record);
        list.push_back(std::move(record));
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

void from_json(const Json& in, PlanetConfig& value) {
    engine::read_member(in, "name", value.name);
    engine::read_member(in, "x", value.x);
    engine::read_member(in, "z", value.z);
    engine::read_member(in, "scale", value.scale);
}

void to_json(Json& out, const GameConfig& value) {
    out = Json::object();
    out["name"] = value.name;
    out["difficulty"] = value.difficulty;
    out["planets"] = write_list(value.planets);
}

void from_json(const Json& in, GameConfig& value) {
    engine::read_member(in, "name", value.name);
    engine::read_member(in, "difficulty", value.difficulty);
    read_list(in, "planets", value.planets);
}

void to_json(Json& out, const GamesConfig& value) {
    out = Json::object();
    out["gamesConfig"] = write_list(value.gamesConfig);
}

void from_json(const Json& in, GamesConfig& value) { read_list(in, "gamesConfig", value.gamesConfig); }

engine::Result<GamesConfig> parse_games_config(std::string_view text) {
    engine::Result<Json> json = parse_tolerating_overflow(text);
    if (!json) return engine::failure("not valid JSON: " + json.error());
    auto list = json->is_object() ? json->find("gamesConfig") : json->end();
    if (!json->is_object() || list == json->end() || !list->is_array())
        return engine::failure("expected an object with a \"gamesConfig\" list of scenarios");
    GamesConfig games;
    from_json(*json, games);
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
    return std::isfinite(half * half * 3.14159f);
}

}  // namespace game
