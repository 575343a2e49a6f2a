#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/runtime/option_values.hpp"

namespace engine {

struct Options;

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
    /// A game's option keeps its value in `options.launch.game_options` under its name.
    Status (*store)(Options& options, std::string_view value);
};

/// The options a game adds to the engine's command line: the engine parses them, shows them in
/// `--help` and the manual page, and carries their values to the game without knowing them.
class OptionRegistry {
public:
    using Check = Status (*)(const OptionValues& values);

    void add(const OptionSpec& spec) { m_options.push_back(spec); }
    /// A word given alone on the command line is the value of this option (a desktop opening a
    /// file with the game); it must have been added. `placeholder` names the word in the usage
    /// line ("REPLAY_FILE").
    void take_lone_argument(std::string_view name, std::string_view placeholder) {
        m_lone_argument = name;
        m_lone_placeholder = placeholder;
    }
    /// A rule on several of the game's options together; runs after every option is read.
    void add_check(Check check) { m_checks.push_back(check); }

    std::span<const OptionSpec> options() const { return m_options; }
    std::string_view lone_argument() const { return m_lone_argument; }
    std::string_view lone_placeholder() const { return m_lone_placeholder; }
    std::span<const Check> checks() const { return m_checks; }

private:
    std::vector<OptionSpec> m_options;
    std::string_view m_lone_argument;
    std::string_view m_lone_placeholder;
    std::vector<Check> m_checks;
};

}  // namespace engine
