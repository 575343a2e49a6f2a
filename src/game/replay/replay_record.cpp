/*
 * Turns a Replay into JSON text and back. read_replay() tests the size, the JSON, the header and
 * the versions in that order, and leaves the rest to read_body(). One Reader serves the whole
 * reading: it checks types and ranges and keeps the first problem, so its callers can stop at the
 * first false and report that text. Writer and reader have to change together, because the short
 * arrays carry no names and position alone tells what a value means.
 */
#include "game/replay/replay_record.hpp"

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "engine/json/json.hpp"
#include "engine/runtime/options.hpp"

namespace game::replay {

namespace {

// Its presence marks a text as a replay, and its value is the format version.
constexpr const char* format_key = "gravity_duel_replay";
constexpr std::int64_t format_version = 1;
constexpr std::size_t short_text = 64;
constexpr std::size_t name_text = 256;

// Bits of an input entry's second value; together they give 0 to 7, the range Reader::input()
// accepts. Files hold them, so a changed bit would change what existing replays mean.
constexpr std::int64_t pressed_flag = 1;
constexpr std::int64_t held_flag = 2;
constexpr std::int64_t released_flag = 4;

// Pads to 16 lower-case digits, the form Reader::digest() demands: 255 gives 00000000000000ff. The
// buffer's 17th place is for the terminating zero.
std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

engine::Json planets_json(const std::vector<PlanetConfig>& planets) {
    engine::Json list = engine::Json::array();
    for (const PlanetConfig& p : planets) list.push_back(engine::Json{{"name", p.name}, {"x", p.x}, {"z", p.z}, {"scale", p.scale}});
    return list;
}

// Stores the distance to the previous entry: frames 12 and 15 are written as 12 and 3. Frames must
// rise from entry to entry; an equal one gives a step of 0, which the reader refuses, and a
// smaller one would wrap around.
engine::Json input_json(const RecordedInput& input, std::uint32_t previous_frame) {
    const std::int64_t flags = (input.pressed ? pressed_flag : 0) | (input.held ? held_flag : 0) |
                               (input.released ? released_flag : 0);
    engine::Json entry = engine::Json::array({input.frame - previous_frame, flags, input.field.x, input.field.y});
    // An entry has 4 values or 7, nothing between: if one of touches, keys or text is present, all
    // three are written, so that each keeps its position.
    if (input.touches.empty() && input.keys.empty() && input.text.empty()) return entry;
    engine::Json touches = engine::Json::array();
    for (const RecordedTouch& t : input.touches)
        touches.push_back(engine::Json::array({t.id, t.field.x, t.field.y, t.field_delta.x, t.field_delta.y}));
    entry.push_back(std::move(touches));
    entry.push_back(input.keys);
    entry.push_back(input.text);
    return entry;
}

/// Reads the parts of a replay; the first problem found is kept and names its place.
class Reader {
public:
    bool failed() const { return !m_problem.empty(); }
    const std::string& problem() const { return m_problem; }

    // Returns false so that a check can report and leave in one statement. As later problems are
    // dropped, a caller may add a broader message without hiding the precise one.
    bool fail(const std::string& what) {
        if (m_problem.empty()) m_problem = what;
        return false;
    }

    // Null means the problem is already recorded. The pointer leads into `object` and is valid no
    // longer than that is. `is` is the type test the value has to pass.
    const engine::Json* member(const engine::Json& object, const char* key, bool (engine::Json::*is)() const,
                               const char* expected) {
        auto it = object.find(key);
        if (it == object.end() || !((*it).*is)()) {
            fail("\"" + std::string(key) + "\" is missing or not " + expected);
            return nullptr;
        }
        return &*it;
    }

    // Both bounds are themselves allowed. `max` must not be negative, as it is also compared as
    // unsigned, and the bounds must fit T, or the final cast would change the number. On failure
    // `out` keeps its old value.
    template <class T>
    bool whole(const engine::Json& value, const std::string& what, std::int64_t min, std::int64_t max, T& out) {
        if (!value.is_number_integer()) return fail(what + " is not a whole number");
        // A count past what int64 holds arrives as unsigned; it is out of every bound here.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
            return fail(what + " is out of its bounds");
        const std::int64_t v = value.get<std::int64_t>();
        if (v < min || v > max) return fail(what + " " + std::to_string(v) + " is not from " + std::to_string(min) +
                                            " to " + std::to_string(max));
        out = static_cast<T>(v);
        return true;
    }

    template <class T>
    bool whole_member(const engine::Json& object, const char* key, std::int64_t min, std::int64_t max, T& out) {
        const engine::Json* v = member(object, key, &engine::Json::is_number_integer, "a whole number");
        return v != nullptr && whole(*v, "\"" + std::string(key) + "\"", min, max, out);
    }

    bool number(const engine::Json& value, const std::string& what, float bound, float& out) {
        if (!value.is_number()) return fail(what + " is not a number");
        const float v = value.get<float>();
        // NaN needs the test for finite numbers: it would pass the second one, since a comparison
        // with NaN is false. The bound holds for both signs.
        if (!std::isfinite(v) || std::fabs(v) > bound) return fail(what + " is out of its bounds");
        out = v;
        return true;
    }

    bool text(const engine::Json& value, const std::string& what, std::size_t longest, std::string& out) {
        if (!value.is_string()) return fail(what + " is not a text");
        const auto& s = value.get_ref<const std::string&>();
        if (s.size() > longest) return fail(what + " is longer than " + std::to_string(longest) + " bytes");
        out = s;
        return true;
    }

    bool text_member(const engine::Json& object, const char* key, std::size_t longest, std::string& out) {
        const engine::Json* v = member(object, key, &engine::Json::is_string, "a text");
        return v != nullptr && text(*v, "\"" + std::string(key) + "\"", longest, out);
    }

    // Checks the length before a caller walks the entries, so an overlong list is refused before
    // any of it is copied.
    const engine::Json* list(const engine::Json& object, const char* key, std::size_t longest) {
        const engine::Json* v = member(object, key, &engine::Json::is_array, "a list");
        if (v != nullptr && v->size() > longest) {
            fail("\"" + std::string(key) + "\" holds more than " + std::to_string(longest) + " entries");
            return nullptr;
        }
        return v;
    }

    bool field_pair(const engine::Json& a, const engine::Json& b, const std::string& what, engine::vec2& out) {
        return number(a, what, limits::field_extent, out.x) && number(b, what, limits::field_extent, out.y);
    }

    bool ship(const engine::Json& object, const char* key, ShipSettings& out) {
        const engine::Json* s = member(object, key, &engine::Json::is_object, "an object");
        if (s == nullptr) return false;
        constexpr std::int64_t wide = 1 << 20;
        return whole_member(*s, "Spaceship_Class", -wide, wide, out.Spaceship_Class) &&
               whole_member(*s, "Spaceship_Color", -wide, wide, out.Spaceship_Color);
    }

    // An absent key is no failure and leaves `out` empty; a malformed one is. The pair is filled
    // aside, so `out` is set once both numbers have passed.
    bool counters(const engine::Json& object, const char* key, std::optional<std::array<std::int32_t, 2>>& out) {
        auto it = object.find(key);
        if (it == object.end()) return true;
        if (!it->is_array() || it->size() != 2) return fail("\"" + std::string(key) + "\" is not a pair of numbers");
        std::array<std::int32_t, 2> pair{};
        constexpr std::int64_t wide = 1 << 20;
        for (std::size_t i = 0; i < 2; ++i)
            if (!whole((*it)[i], "\"" + std::string(key) + "\"", -wide, wide, pair[i])) return false;
        out = pair;
        return true;
    }

    bool planet(const engine::Json& p, PlanetConfig& out) {
        if (!p.is_object()) return fail("a planet is not an object");
        const engine::Json* x = member(p, "x", &engine::Json::is_number, "a number");
        const engine::Json* z = member(p, "z", &engine::Json::is_number, "a number");
        const engine::Json* s = member(p, "scale", &engine::Json::is_number, "a number");
        // x, z and s may be null here; the && chain tests them before they are dereferenced.
        return text_member(p, "name", name_text, out.name) && x && z && s &&
               number(*x, "a planet's x", limits::field_extent, out.x) &&
               number(*z, "a planet's z", limits::field_extent, out.z) &&
               number(*s, "a planet's scale", limits::field_extent, out.scale);
    }

    // A planet that fails leaves a half-read entry in `out`; read_replay() then drops the whole
    // Replay.
    bool planets(const engine::Json& object, const char* key, std::vector<PlanetConfig>& out) {
        const engine::Json* list_of = list(object, key, limits::planets);
        if (list_of == nullptr) return false;
        for (const engine::Json& p : *list_of)
            if (!planet(p, out.emplace_back())) return false;
        return true;
    }

    // `frame` comes in as the previous entry's frame and goes out as this one's: from 0, steps of
    // 12 and 3 give frames 12 and 15. A step is at least 1, so no two entries share a frame.
    bool input(const engine::Json& e, std::uint32_t& frame, RecordedInput& out) {
        if (!e.is_array() || (e.size() != 4 && e.size() != 7)) return fail("an input is not a list of 4 or 7 values");
        std::uint32_t step = 0;
        std::int64_t flags = 0;
        if (!whole(e[0], "an input's frame step", 1, limits::frames, step) ||
            !whole(e[1], "an input's buttons", 0, 7, flags) || !field_pair(e[2], e[3], "an input's point", out.field))
            return false;
        // Cannot overflow: both numbers are at most limits::frames, which is 432000, and the test
        // below keeps that true for the next entry.
        frame += step;
        if (frame > limits::frames) return fail("an input lies past the longest battle");
        out.frame = frame;
        out.pressed = (flags & pressed_flag) != 0;
        out.held = (flags & held_flag) != 0;
        out.released = (flags & released_flag) != 0;
        if (e.size() == 4) return true;
        if (!e[4].is_array() || e[4].size() > limits::touches) return fail("an input's touches are not a short list");
        for (const engine::Json& t : e[4]) {
            RecordedTouch touch;
            if (!t.is_array() || t.size() != 5) return fail("a touch is not a list of 5 values");
            if (!whole(t[0], "a touch's id", -(1 << 30), 1 << 30, touch.id) ||
                !field_pair(t[1], t[2], "a touch's point", touch.field) ||
                !field_pair(t[3], t[4], "a touch's movement", touch.field_delta))
                return false;
            out.touches.push_back(touch);
        }
        if (!e[5].is_array() || e[5].size() > limits::keys) return fail("an input's keys are not a short list");
        for (const engine::Json& k : e[5]) {
            std::string key;
            if (!text(k, "a key", short_text, key)) return false;
            out.keys.push_back(std::move(key));
        }
        return text(e[6], "an input's text", limits::text_bytes, out.text);
    }

    // `after` is the previous digest's frame, or -1 for the first one, which lets frame 0 in.
    // Frames therefore rise strictly, as the player's forward cursor needs.
    bool digest(const engine::Json& d, std::int64_t after, FrameDigest& out) {
        if (!d.is_array() || d.size() != 2 || !d[1].is_string()) return fail("a digest is not [frame, \"hex\"]");
        if (!whole(d[0], "a digest's frame", after + 1, limits::frames, out.frame)) return false;
        const auto& h = d[1].get_ref<const std::string&>();
        if (h.size() != 16 || h.find_first_not_of("0123456789abcdef") != std::string::npos)
            return fail("a digest is not 16 hexadecimal digits");
        // stoull throws on text without digits and on overflow; the test above rules out both,
        // since 16 hexadecimal digits fill exactly 64 bits.
        out.value = std::stoull(h, nullptr, 16);
        return true;
    }

private:
    std::string m_problem;
};

// The order matters: end_frame has to be read before the inputs, digests and shots, whose frames
// are checked against it. On failure `out` is left partly filled.
bool read_body(Reader& r, const engine::Json& doc, Replay& out) {
    if (!r.text_member(doc, "date", short_text, out.date)) return false;
    // Any 64 bits: the one member that may hold more than a signed number does.
    const engine::Json* seed = r.member(doc, "seed", &engine::Json::is_number_integer, "a whole number");
    if (seed == nullptr) return false;
    if (!seed->is_number_unsigned()) return r.fail("\"seed\" is negative");
    out.seed = seed->get<std::uint64_t>();
    const engine::Json* mode = r.member(doc, "mode", &engine::Json::is_object, "an object");
    if (mode == nullptr || !r.whole_member(*mode, "Actual_Level", -2, limits::highest_mission, out.mode) ||
        !r.whole_member(*mode, "AI_Level", 0, 5, out.ai_level) ||
        !r.whole_member(*mode, "Custom_Scenario", -1, 1 << 20, out.scenario))
        return false;
    // The range above runs from -2 to the highest mission and so lets 0 through; it is refused
    // separately.
    if (out.mode == 0) return r.fail("\"Actual_Level\" 0 is the menu, not a battle");
    const engine::Json* dark = r.member(*mode, "Fog_Of_War", &engine::Json::is_boolean, "true or false");
    if (dark == nullptr) return false;
    out.dark = dark->get<bool>();
    if (!r.ship(doc, "Ship_1_Settings", out.ship_1) || !r.ship(doc, "Ship_2_Settings", out.ship_2) ||
        !r.counters(doc, "carried_shots", out.carried_shots) || !r.counters(doc, "carried_lives", out.carried_lives))
        return false;
    const engine::Json* screen = r.list(doc, "screen", 2);
    if (screen == nullptr) return false;
    if (screen->size() != 2) return r.fail("\"screen\" is not [width, height]");
    if (!r.whole((*screen)[0], "the screen's width", 1, 16384, out.screen.width) ||
        !r.whole((*screen)[1], "the screen's height", 1, 16384, out.screen.height) ||
        !r.whole_member(doc, "end_frame", 0, limits::frames, out.end_frame) ||
        !r.text_member(doc, "result", short_text, out.result))
        return false;

    if (!r.planets(doc, "planets", out.planets)) return false;
    // A missing layout is no failure. The closing message is kept when the layout is not an
    // object; in the other cases the reader already holds a more precise one.
    if (auto layout = doc.find("scenario_layout"); layout != doc.end()) {
        GameConfig& scenario = out.scenario_layout.emplace();
        if (!layout->is_object() || !r.text_member(*layout, "name", name_text, scenario.name) ||
            !r.planets(*layout, "planets", scenario.planets))
            return r.fail("\"scenario_layout\" is not a scenario");
    }

    // A battle has at most one change of input per frame.
    const engine::Json* inputs = r.list(doc, "inputs", static_cast<std::size_t>(out.end_frame));
    if (inputs == nullptr) return false;
    std::uint32_t frame = 0;
    for (const engine::Json& e : *inputs) {
        if (!r.input(e, frame, out.inputs.emplace_back())) return false;
        if (frame > out.end_frame) return r.fail("an input lies past \"end_frame\"");
    }

    // The start, every 60 frames, the end of each round and the end.
    const engine::Json* digests = r.list(doc, "digests", out.end_frame / 60 + 2 + limits::rounds);
    if (digests == nullptr) return false;
    std::int64_t after = -1;
    for (const engine::Json& d : *digests) {
        if (!r.digest(d, after, out.digests.emplace_back())) return false;
        after = out.digests.back().frame;
        if (after > out.end_frame) return r.fail("a digest lies past \"end_frame\"");
    }

    const engine::Json* shots = r.list(doc, "shots", limits::shots);
    if (shots == nullptr) return false;
    // Both the lower bound and the result of each reading: a shot may share the frame of the one
    // before but not precede it. ReplayPlayer::jump_to_last_shot() relies on that order when it
    // takes the last entry.
    std::uint32_t last_shot = 0;
    for (const engine::Json& s : *shots) {
        if (!r.whole(s, "a shot's frame", last_shot, out.end_frame, last_shot)) return false;
        out.shots.push_back(last_shot);
    }
    return true;
}

}  // namespace

// Positions are compared exactly, without tolerance. A field added to RecordedInput has to be
// added here too, or inputs that differ in nothing else would count as the same.
bool RecordedInput::same_input(const RecordedInput& other) const {
    return pressed == other.pressed && held == other.held && released == other.released && field == other.field &&
           touches == other.touches && keys == other.keys && text == other.text;
}

std::string other_rules_message(const ReplayStamp& stamp) {
    return "This replay was recorded by Gravity Duel " + stamp.game_version + " under rules version " +
           std::to_string(stamp.rules) + "; this is Gravity Duel " + std::string(engine::version_text()) +
           " with rules version " + std::to_string(rules_version) + ", which would not play it the same";
}

// Writes the values as they are, without checking them: a Replay past the bounds in `limits` gives
// a text that read_replay() refuses.
std::string to_text(const Replay& replay) {
    engine::Json doc = engine::Json::object();
    doc[format_key] = format_version;
    doc["game_version"] = replay.game_version;
    doc["rules_version"] = replay.rules;
    doc["date"] = replay.date;
    doc["seed"] = replay.seed;
    doc["mode"] = engine::Json{{"Actual_Level", replay.mode},
                               {"AI_Level", replay.ai_level},
                               {"Custom_Scenario", replay.scenario},
                               {"Fog_Of_War", replay.dark}};
    to_json(doc["Ship_1_Settings"], replay.ship_1);
    to_json(doc["Ship_2_Settings"], replay.ship_2);
    // Without a value no key is written, which Reader::counters() takes as no carry-over.
    if (replay.carried_shots) doc["carried_shots"] = *replay.carried_shots;
    if (replay.carried_lives) doc["carried_lives"] = *replay.carried_lives;
    doc["screen"] = engine::Json::array({replay.screen.width, replay.screen.height});
    doc["end_frame"] = replay.end_frame;
    doc["result"] = replay.result;
    doc["planets"] = planets_json(replay.planets);
    if (replay.scenario_layout)
        doc["scenario_layout"] = engine::Json{{"name", replay.scenario_layout->name},
                                              {"planets", planets_json(replay.scenario_layout->planets)}};
    engine::Json& inputs = doc["inputs"] = engine::Json::array();
    // Starts at 0, as the running frame in read_body() does, so the first entry's step equals its
    // frame.
    std::uint32_t previous = 0;
    for (const RecordedInput& input : replay.inputs) {
        inputs.push_back(input_json(input, previous));
        previous = input.frame;
    }
    engine::Json& digests = doc["digests"] = engine::Json::array();
    for (const FrameDigest& d : replay.digests) digests.push_back(engine::Json::array({d.frame, hex(d.value)}));
    doc["shots"] = replay.shots;
    return engine::to_compact_text(doc) + "\n";
}

engine::Result<Replay> read_replay(std::string_view text) {
    const std::string not_replay = "not a Gravity Duel replay: ";
    if (text.size() > limits::file_bytes)
        return engine::failure(not_replay + "larger than " + std::to_string(limits::file_bytes) + " bytes");
    engine::Result<engine::Json> doc = engine::parse_json(text);
    if (!doc) return engine::failure(not_replay + doc.error());
    if (!doc->is_object() || !doc->contains(format_key)) return engine::failure(not_replay + "no replay header");
    Reader r;
    std::int64_t format = 0;
    ReplayStamp stamp;
    if (!r.whole_member(*doc, format_key, 1, 1 << 20, format) ||
        !r.text_member(*doc, "game_version", short_text, stamp.game_version) ||
        !r.whole_member(*doc, "rules_version", 1, 1 << 20, stamp.rules))
        return engine::failure(not_replay + r.problem());
    // Decided before the body is read: a replay of other rules could hold values outside the
    // bounds used here and would then be reported as damaged instead of by its version.
    if (stamp.rules != rules_version || format != format_version) return engine::failure(other_rules_message(stamp));
    Replay replay;
    replay.game_version = stamp.game_version;
    replay.rules = stamp.rules;
    if (!read_body(r, *doc, replay)) return engine::failure("a damaged replay: " + r.problem());
    return replay;
}

}  // namespace game::replay
