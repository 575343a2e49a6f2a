#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/runtime/launch_settings.hpp"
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
    /// `--verify-replay FILE`: play that recorded battle headless, check it and exit.
    std::string verify_replay;
    /// `--solve mission N` or `--solve scenario I`: what to solve (kind and number); print the
    /// winning aims and exit.
    std::string solve_kind;
    std::int32_t solve_number = 0;
    /// `--import-scenario CODE`: add the scenario of a share code to the saved ones and exit.
    std::string import_code;
    /// `--help` and `--version`: print and exit.
    bool help = false;
    bool version = false;
    /// `--scene`, `--level`, `--ai-level`, `--scenario`, `--dark`, `--lang`, `--no-analytics`,
    /// `--replay` (or a file name given alone).
    LaunchSettings launch;
};

/// One entry of the option table, the single source of parsing, `--help` and the manual page.
struct OptionSpec {
    /// "--frames".
    std::string_view name;
    /// Placeholder of the value in the help ("N"); empty for an option that takes none. A
    /// placeholder of two words ("KIND N") takes two arguments, stored as one value "KIND N".
    std::string_view value_name;
    /// One line of help.
    std::string_view help;
    /// Stores the value; on a bad value returns what was expected (the caller names the option).
    Status (*store)(Options& options, std::string_view value);
};

/// Every option, in the order `--help` shows them.
std::span<const OptionSpec> option_table();

/// The text `--help` prints.
std::string usage_text();

/// The game's version, from the build ("0.1.0").
std::string_view version_text();

/// Parses the command line (argv[0] is the program). "--name value" and "--name=value" both
/// work. A bad option or value fails with a message that names it.
Result<Options> parse_options(int argc, char** argv);
/// The same for arguments without the program name (tests, tools).
Result<Options> parse_options(const std::vector<std::string>& arguments);

/// Puts the options into the services: the data folder (`--data-dir`; otherwise the folder the
/// backend already set, the platform's preference folder; otherwise the XDG data folder), the
/// seed, the screen size, the log's verbosity, and the launch settings. Fails when the data
/// folder cannot be made.
Status apply_options(const Options& options, Services& services);

}  // namespace engine
