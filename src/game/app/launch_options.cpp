/*
 * Declares the game's command-line options and converts between their stored text and a
 * `LaunchMode`. Registration hands the table to the engine's registry; the table's functions then
 * check a value and keep its text under the option's name in `game_options`. `read_launch_mode`
 * parses that text again into typed fields, and `write_launch_mode` goes the other way, so both
 * must agree with the table on names and formats.
 */
#include "game/app/launch_options.hpp"

#include <limits>

#include "engine/runtime/option_readers.hpp"
#include "engine/runtime/options.hpp"

namespace game {

namespace {

constexpr std::int32_t int32_min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

// Keeps a value that read well under its option's name, where read_launch_mode finds it.
template <class T>
engine::Status keep(engine::Options& o, std::string_view name, const engine::Result<T>& read, std::string_view value) {
    // On failure nothing is stored, so an earlier value under the same name stays as it was.
    if (!read) return engine::failure(read.error());
    // The text is kept, not the parsed number: `read` serves only as the check, and
    // `read_launch_mode` parses the value again.
    o.launch.game_options.set(name, std::string(value));
    return engine::success();
}

// `kind` is a view into the text that was split, so a target must not outlive that text;
// `read_launch_mode` copies it into a string.
struct SolveTarget {
    std::string_view kind;
    std::int32_t number = -1;
};

// "mission N" or "scenario I"; -1 for a missing or unreadable number, below both kinds' first.
SolveTarget split_solve(std::string_view value) {
    // Without a space `find` gives `npos`, and `substr(0, npos)` takes the whole text as the kind.
    // So "mission 3" splits into "mission" and 3, while "mission" alone keeps the number -1.
    const std::size_t space = value.find(' ');
    SolveTarget target{value.substr(0, space)};
    if (space != std::string_view::npos)
        target.number = engine::read_whole<std::int32_t>(value.substr(space + 1)).value_or(-1);
    return target;
}

engine::Status store_solve(engine::Options& o, std::string_view value) {
    const SolveTarget target = split_solve(value);
    // Missions count from 1 and scenarios from 0, so "mission 0" is refused and "scenario 0"
    // accepted. The -1 of a missing number falls below both, so one comparison covers that case
    // too.
    const std::int32_t first = target.kind == "mission" ? 1 : 0;
    if ((target.kind != "mission" && target.kind != "scenario") || target.number < first)
        return engine::failure("\"mission N\" (N from 1) or \"scenario I\" (I from 0), got \"" + std::string(value) +
                               "\"");
    o.launch.game_options.set(launch_option::solve, std::string(value));
    return engine::success();
}

// This looks at the collected values rather than at one option, since neither option's own
// function knows whether the other was given. A file name given alone is registered under
// `--replay`, so the same test catches it.
engine::Status check_replay_options(const engine::OptionValues& values) {
    if (values.has(launch_option::verify_replay) && values.has(launch_option::replay))
        return engine::failure("--verify-replay plays its own file: drop --replay (or the file name given alone)");
    return engine::success();
}

// Captureless lambdas, so that the table stays a constant array of plain function pointers.
const engine::OptionSpec options[] = {
    {launch_option::level, "CODE", "mode code: 0 menu, N mission N, -1 training, -2 two players, -3 creator",
     [](engine::Options& o, std::string_view v) {
         return keep(o, launch_option::level, engine::read_int32(v, int32_min, int32_max), v);
     }},
    {launch_option::ai_level, "N", "difficulty of the computer, 0 to 5",
     [](engine::Options& o, std::string_view v) { return keep(o, launch_option::ai_level, engine::read_int32(v, 0, 5), v); }},
    {launch_option::scenario, "I", "saved scenario to play (-1: a random layout)",
     [](engine::Options& o, std::string_view v) {
         // The lower bound is -1 rather than 0 to let the random layout through.
         return keep(o, launch_option::scenario, engine::read_int32(v, -1, int32_max), v);
     }},
    {launch_option::dark, "", "a dark battle (fog of war)",
     [](engine::Options& o, std::string_view) {
         // The option carries no value: its presence under the name is what `has` later reports,
         // so an empty text is enough.
         o.launch.game_options.set(launch_option::dark, "");
         return engine::success();
     }},
    {launch_option::replay, "FILE", "play a recorded battle (also: a file name given alone)",
     [](engine::Options& o, std::string_view v) { return keep(o, launch_option::replay, engine::read_text(v, "a file name"), v); }},
    {launch_option::verify_replay, "FILE",
     "play a recorded battle headless and check it: exit 0 same, 1 different, 2 not a replay",
     [](engine::Options& o, std::string_view v) {
         return keep(o, launch_option::verify_replay, engine::read_text(v, "a file name"), v);
     }},
    {launch_option::solve, "mission|scenario N",
     "print the winning share and aims of one shot per aim on a mission or a saved scenario, and exit", store_solve},
    {launch_option::import_scenario, "CODE", "add the scenario of a share code to the saved scenarios, and exit",
     [](engine::Options& o, std::string_view v) {
         return keep(o, launch_option::import_scenario, engine::read_text(v, "a share code"), v);
     }},
};

// Gives no value both when the option is absent and when its text does not read as a whole number.
// Ranges are not checked again here; that happens when the option is parsed.
std::optional<std::int32_t> read_int32(const engine::OptionValues& values, std::string_view name) {
    const std::string* value = values.find(name);
    return value == nullptr ? std::nullopt : engine::read_whole<std::int32_t>(*value);
}

// An absent option and one stored with empty text both come back as an empty string, so callers
// cannot tell them apart.
std::string read_string(const engine::OptionValues& values, std::string_view name) {
    const std::string* value = values.find(name);
    return value == nullptr ? std::string() : *value;
}

// Sets the option when `given`, and takes it out otherwise.
void write(engine::OptionValues& values, std::string_view name, bool given, std::string value) {
    // Erasing matters when the values already hold an earlier mode: an option the new mode leaves
    // unset would otherwise survive from the old one.
    if (given)
        values.set(name, std::move(value));
    else
        values.erase(name);
}

std::string text_of(std::optional<std::int32_t> number) { return number ? std::to_string(*number) : std::string(); }

}  // namespace

void register_launch_options(engine::OptionRegistry& registry) {
    // The table's order is the order of registration, and so the order in which `--help` shows the
    // options.
    for (const engine::OptionSpec& spec : options) registry.add(spec);
    registry.take_lone_argument(launch_option::replay, "REPLAY_FILE");
    registry.add_check(check_replay_options);
}

LaunchMode read_launch_mode(const engine::OptionValues& values) {
    LaunchMode mode;
    mode.level = read_int32(values, launch_option::level);
    mode.ai_level = read_int32(values, launch_option::ai_level);
    mode.scenario = read_int32(values, launch_option::scenario);
    mode.dark = values.has(launch_option::dark);
    // Replay is optional rather than an empty string, so it is set only when the option is
    // present.
    if (const std::string* replay = values.find(launch_option::replay)) mode.replay = *replay;
    mode.verify_replay = read_string(values, launch_option::verify_replay);
    if (const std::string* solve = values.find(launch_option::solve)) {
        // Splitting again is safe for the view in `target`: `solve` points at text held by
        // `values`, and the kind is copied before this block ends.
        const SolveTarget target = split_solve(*solve);
        mode.solve_kind = std::string(target.kind);
        mode.solve_number = target.number;
    }
    mode.import_code = read_string(values, launch_option::import_scenario);
    return mode;
}

// Each field's "given" test mirrors how `read_launch_mode` shows absence: no value for the
// optionals, false for the flag, empty for the strings. Options outside the ones named here are
// left untouched.
void write_launch_mode(engine::OptionValues& values, const LaunchMode& mode) {
    write(values, launch_option::level, mode.level.has_value(), text_of(mode.level));
    write(values, launch_option::ai_level, mode.ai_level.has_value(), text_of(mode.ai_level));
    write(values, launch_option::scenario, mode.scenario.has_value(), text_of(mode.scenario));
    write(values, launch_option::dark, mode.dark, "");
    write(values, launch_option::replay, mode.replay.has_value(), mode.replay.value_or(""));
    write(values, launch_option::verify_replay, !mode.verify_replay.empty(), mode.verify_replay);
    // Joins the two fields with the single space that `split_solve` cuts at: kind "mission" and
    // number 3 become "mission 3". The text is built even for an empty kind, but `write` then
    // drops it and erases the option.
    write(values, launch_option::solve, !mode.solve_kind.empty(),
          mode.solve_kind + " " + std::to_string(mode.solve_number));
    write(values, launch_option::import_scenario, !mode.import_code.empty(), mode.import_code);
}

}  // namespace game
