#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// What the command line asks of the game's start-up. Every field is set only when its option
/// was given, so that the game keeps its own defaults otherwise. The start-up sequence reads
/// the mode fields at the moment it would open the main menu and opens `scene` instead.
struct LaunchSettings {
    /// `--scene NAME`: the scene to open instead of the main menu.
    std::optional<std::string> scene;
    /// `--level CODE`: the mode code (0 menu, N >= 1 mission N, -1 training, -2 two players,
    /// -3 creator).
    std::optional<std::int32_t> level;
    /// `--ai-level N`: difficulty of the computer, 0 to 5.
    std::optional<std::int32_t> ai_level;
    /// `--scenario I`: index of a saved scenario, or -1 for a random layout.
    std::optional<std::int32_t> scenario;
    /// `--dark`: a dark battle.
    std::optional<bool> dark;
    /// `--lang en|es`: the system language as the device would report it.
    std::optional<std::string> language;
    /// `--replay FILE` (or the file name alone): play that recorded battle instead of the main
    /// menu.
    std::optional<std::string> replay;
    /// `--no-analytics`: report nothing to the analytics service.
    bool no_analytics = false;

    /// True when any mode option (scene, level, AI level, scenario, dark) was given.
    bool has_mode() const { return scene || level || ai_level || scenario || dark; }
};

}  // namespace engine
