#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/option_registry.hpp"
#include "engine/runtime/option_values.hpp"

namespace game {

/// The names of the game's own command-line options.
namespace launch_option {
inline constexpr std::string_view level = "--level";
inline constexpr std::string_view ai_level = "--ai-level";
inline constexpr std::string_view scenario = "--scenario";
inline constexpr std::string_view dark = "--dark";
inline constexpr std::string_view replay = "--replay";
inline constexpr std::string_view verify_replay = "--verify-replay";
inline constexpr std::string_view solve = "--solve";
inline constexpr std::string_view import_scenario = "--import-scenario";
}  // namespace launch_option

/// What the game's own options asked. A mode field is set only when its option was given, so
/// that the game keeps its own defaults otherwise; the start-up reads the mode when `--scene`
/// opens a scene in place of the main menu.
struct LaunchMode {
    /// `--level CODE`: the mode code (0 menu, N >= 1 mission N, -1 training, -2 two players,
    /// -3 creator).
    std::optional<std::int32_t> level;
    /// `--ai-level N`: difficulty of the computer, 0 to 5.
    std::optional<std::int32_t> ai_level;
    /// `--scenario I`: index of a saved scenario, or -1 for a random layout.
    std::optional<std::int32_t> scenario;
    /// `--dark`: a dark battle.
    bool dark = false;
    /// `--replay FILE` (or the file name alone): play that recorded battle instead of the main
    /// menu.
    std::optional<std::string> replay;
    /// `--verify-replay FILE`: play that recorded battle headless, check it and exit.
    std::string verify_replay;
    /// `--solve mission N` or `--solve scenario I`: what to solve (kind and number); print the
    /// winning aims and exit.
    std::string solve_kind;
    std::int32_t solve_number = 0;
    /// `--import-scenario CODE`: add the scenario of a share code to the saved ones and exit.
    std::string import_code;
};

/// Adds the game's options to the command line, in the order `--help` shows them.
void register_launch_options(engine::OptionRegistry& registry);

/// The game's options as the parser kept them.
LaunchMode read_launch_mode(const engine::OptionValues& values);

/// Puts `mode` into the values as the command line would have given it, in place of what they
/// held: the solver and the harnesses set up their battles so.
void write_launch_mode(engine::OptionValues& values, const LaunchMode& mode);

}  // namespace game
