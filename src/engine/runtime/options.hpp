#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/runtime/launch_settings.hpp"
#include "engine/runtime/option_registry.hpp"
#include "engine/runtime/services.hpp"

namespace engine {

/// The command line of the game, windowed or headless.
struct Options {
    /// `--headless`: no window; frames run back to back on a virtual screen.
    bool headless = false;
    /// `--frames N`: quit after N frames (N >= 1).
    std::optional<std::uint64_t> frames;
    /// `--script FILE`: scripted input; empty for none.
    std::string script_file;
    /// `--dump FILE`: where the state dump goes; empty for none.
    std::string dump_file;
    /// `--dump-every K`: a JSON line every K frames (0: only the one document at the end).
    std::uint64_t dump_every = 0;
    /// `--data-dir DIR`: the persistent data folder; empty for the platform's default.
    std::string data_dir;
    /// `--seed S`: seed of the random source.
    std::optional<std::uint64_t> seed;
    /// `--screen WxH`: virtual screen (headless) or window size in pixels.
    std::optional<Screen> screen;
    /// `--screenshot FILE`: PNG of the last frame drawn (window only); empty for none.
    std::string screenshot_file;
    /// `--fullscreen`: the window fills the screen.
    bool fullscreen = false;
    /// `--verbose`: log lines are printed to stderr as they are written.
    bool verbose = false;
    /// `--help` and `--version`: print and exit.
    bool help = false;
    bool version = false;
    /// `--scene`, `--lang`, `--no-analytics` and the values of the game's own options.
    LaunchSettings launch;
};

/// Every option, the engine's and the ones `game` registered, in the order `--help` shows them:
/// the game's come after the options that choose what runs, before the window's and the general
/// ones.
std::vector<OptionSpec> option_table(const OptionRegistry& game = {});

/// The text `--help` prints.
std::string usage_text(const OptionRegistry& game = {});

/// The game's version, from the build ("0.1.0").
std::string_view version_text();

/// Parses the command line (argv[0] is the program) with the engine's options and those `game`
/// registered; any other option is refused. "--name value" and "--name=value" both work. A bad
/// option or value fails with a message that names it.
Result<Options> parse_options(int argc, char** argv, const OptionRegistry& game = {});
/// The same for arguments without the program name (tests, tools).
Result<Options> parse_options(const std::vector<std::string>& arguments, const OptionRegistry& game = {});

/// Puts the options into the services: the data folder (`--data-dir`; otherwise the folder the
/// backend already set, the platform's preference folder; otherwise the XDG data folder), the
/// seed, the screen size, the log's verbosity, and the launch settings. Fails when the data
/// folder cannot be made.
Status apply_options(const Options& options, Services& services);

}  // namespace engine
