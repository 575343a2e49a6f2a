// The command line: the input is split into arguments at NUL bytes and line breaks.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/options.hpp"
#include "fuzz_check.hpp"
#include "game/app/launch_options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Starts with one empty argument so that back() is valid from the first character; empty input
    // therefore still gives one empty argument.
    std::vector<std::string> arguments(1);
    for (char c : fuzz::as_text(data, size)) {
        if (c == '\0' || c == '\n') {
            // At most 64 arguments are built: the separator that would open a 65th ends the split,
            // and the rest of the input is dropped. "a\n\nb" gives "a", "" and "b".
            if (arguments.size() == 64) break;
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    engine::OptionRegistry game_options;
    game::register_launch_options(game_options);
    engine::Result<engine::Options> options = engine::parse_options(arguments, game_options);
    if (!options) {
        fuzz::require(!options.error().empty(), "a rejection without a message");
        return 0;
    }
    if (options->frames) fuzz::require(*options->frames >= 1, "--frames 0 accepted");
    if (options->screen) fuzz::require(options->screen->width >= 1 && options->screen->height >= 1, "an empty screen");
    // The level is optional, and only one that is set has to lie in 0 to 5.
    if (const auto ai_level = game::read_launch_mode(options->launch.game_options).ai_level)
        fuzz::require(*ai_level >= 0 && *ai_level <= 5, "an AI level out of range");
    return 0;
}
