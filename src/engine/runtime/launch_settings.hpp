#pragma once

#include <optional>
#include <string>

#include "engine/runtime/option_values.hpp"

namespace engine {

/// What the command line asks of the game's start-up. Every field is set only when its option
/// was given, so that the game keeps its own defaults otherwise. The start-up sequence opens
/// `scene` at the moment it would open the main menu.
struct LaunchSettings {
    /// `--scene NAME`: the scene to open instead of the main menu.
    std::optional<std::string> scene;
    /// `--lang en|es`: the system language as the device would report it.
    std::optional<std::string> language;
    /// `--no-analytics`: report nothing to the analytics service.
    bool no_analytics = false;
    /// The values of the options the game registered, for the game to read.
    OptionValues game_options;
};

}  // namespace engine
