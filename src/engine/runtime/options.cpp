/*
 * Turns the command line into an Options value, and in a separate step puts that value into the
 * services. Parsing is driven by a table joined from the engine's entries and the game's: each
 * argument is matched to an entry, whose store function checks the text and fills the field. Rules
 * that span several options run after the last argument, and the first failure ends the parse.
 * Applying settles the data folder first, because the folder lock and the log file depend on it.
 */
#include "engine/runtime/options.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <random>
#include <system_error>

#include "engine/runtime/option_readers.hpp"

#ifndef GD_VERSION
#error "GD_VERSION must be defined by the build (the project version)"
#endif

namespace engine {

namespace {

// Stores a parsed value into a field, or passes the reader's failure on.
template <class T, class Field>
Status store_into(Result<T> read, Field& field) {
    // Field is a type of its own because the targets differ: a plain number, a string, or an
    // optional that also records that the option was given. On failure the field keeps its old
    // value.
    if (!read) return failure(read.error());
    field = std::move(*read);
    return success();
}

Status store_screen(Options& o, std::string_view value) {
    std::size_t x = value.find('x');
    constexpr int largest = 16384;
    std::optional<int> w = x == std::string_view::npos ? std::nullopt : read_whole<int>(value.substr(0, x));
    // The test for a missing 'x' matters here: npos + 1 wraps to 0, so "1280" would otherwise be
    // read whole as the height. In "1280x720x2" the rest is "720x2", which read_whole refuses.
    std::optional<int> h = x == std::string_view::npos ? std::nullopt : read_whole<int>(value.substr(x + 1));
    if (!w || !h || *w < 1 || *h < 1 || *w > largest || *h > largest)
        return failure("WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(largest) + " (like 1280x720), got \"" +
                       std::string(value) + "\"");
    o.screen = Screen{*w, *h};
    return success();
}

Status store_language(Options& o, std::string_view value) {
    // The match is exact, so "EN" is refused. The value only reaches the device later, in
    // apply_options.
    if (value != "en" && value != "es") return failure("en or es, got \"" + std::string(value) + "\"");
    o.launch.language = std::string(value);
    return success();
}

// Captureless lambdas, so that the tables stay constant arrays of plain function pointers.
// The options that choose what runs; the game's own options follow them in the help.
const OptionSpec run_options[] = {
    {"--headless", "", "run without a window, on a virtual screen, frames back to back",
     [](Options& o, std::string_view) { o.headless = true; return success(); }},
    {"--frames", "N", "quit (running the quit step) after N frames",
     [](Options& o, std::string_view v) { return store_into(read_count(v, 1), o.frames); }},
    {"--script", "FILE", "scripted input: lines of '<frame> <event> <args>'",
     [](Options& o, std::string_view v) { return store_into(read_text(v, "a file name"), o.script_file); }},
    {"--dump", "FILE", "write the state as JSON at the end",
     [](Options& o, std::string_view v) { return store_into(read_text(v, "a file name"), o.dump_file); }},
    {"--dump-every", "K", "with --dump: a JSON line every K frames, and one at the end",
     [](Options& o, std::string_view v) { return store_into(read_count(v, 1), o.dump_every); }},
    {"--data-dir", "DIR", "the persistent data folder (default: the platform's preference folder)",
     [](Options& o, std::string_view v) { return store_into(read_text(v, "a folder name"), o.data_dir); }},
    {"--seed", "S", "seed of the random source (a whole number)",
     [](Options& o, std::string_view v) { return store_into(read_count(v, 0), o.seed); }},
    {"--lang", "en|es", "system language as the device would report it", store_language},
    {"--screen", "WxH", "virtual (headless) or window size in pixels (default 1280x720)", store_screen},
    {"--scene", "NAME", "open this scene where the start-up would open the main menu",
     [](Options& o, std::string_view v) { return store_into(read_text(v, "a scene name"), o.launch.scene); }},
};

// The window's options and the general ones, after the game's.
const OptionSpec window_and_general_options[] = {
    {"--screenshot", "FILE", "window only: write a PNG of the last frame drawn before quitting",
     [](Options& o, std::string_view v) { return store_into(read_text(v, "a file name"), o.screenshot_file); }},
    {"--fullscreen", "", "the window fills the screen",
     [](Options& o, std::string_view) { o.fullscreen = true; return success(); }},
    {"--no-analytics", "", "report nothing to the analytics service",
     [](Options& o, std::string_view) { o.launch.no_analytics = true; return success(); }},
    {"--verbose", "", "print log lines to stderr as they are written",
     [](Options& o, std::string_view) { o.verbose = true; return success(); }},
    {"--help", "", "print this help and exit",
     [](Options& o, std::string_view) { o.help = true; return success(); }},
    {"--version", "", "print the version and the commit it was built from, and exit",
     [](Options& o, std::string_view) { o.version = true; return success(); }},
};

const OptionSpec* find_option(std::span<const OptionSpec> table, std::string_view name) {
    // The first match wins, and the pointer refers into the caller's table, which must outlive it.
    for (const OptionSpec& spec : table)
        if (spec.name == name) return &spec;
    return nullptr;
}

// Combinations that no single option can refuse on its own.
Status check_combination(const Options& o, const OptionRegistry& game) {
    // 0 can stand for "not given" because the reader of --dump-every accepts nothing below 1.
    if (o.dump_every != 0 && o.dump_file.empty()) return failure("--dump-every needs --dump FILE to write to");
    if (o.headless && !o.screenshot_file.empty())
        return failure("--screenshot needs the window: a headless run draws nothing; drop --headless or --screenshot");
    // The game's rules see only the game's values, run in the order they were added, and stop at
    // the first failure.
    for (OptionRegistry::Check check : game.checks())
        if (Status checked = check(o.launch.game_options); !checked) return checked;
    return success();
}

std::string xdg_data_folder() {
    // A relative or empty XDG_DATA_HOME is ignored and HOME is tried next: HOME=/home/me gives
    // /home/me/.local/share/gravity-duel. With neither usable, the empty result lets apply_options
    // report the problem.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/gravity-duel";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::string(home) + "/.local/share/gravity-duel";
    return {};
}

}  // namespace

std::vector<OptionSpec> option_table(const OptionRegistry& game) {
    // The entries are copied, but their names and help are views, so the game's texts must outlive
    // the table. The order also settles a name used twice, since find_option takes the first.
    std::vector<OptionSpec> table(std::begin(run_options), std::end(run_options));
    table.insert(table.end(), game.options().begin(), game.options().end());
    table.insert(table.end(), std::begin(window_and_general_options), std::end(window_and_general_options));
    return table;
}

std::string_view version_text() { return GD_VERSION; }

std::string usage_text(const OptionRegistry& game) {
    std::string text = "Usage: gravity-duel [options]";
    if (!game.lone_placeholder().empty()) ((text += " [") += game.lone_placeholder()) += ']';
    text += "\n\nOptions:\n";
    for (const OptionSpec& spec : option_table(game)) {
        std::string left = "  ";
        left += spec.name;
        if (!spec.value_name.empty()) (left += ' ') += spec.value_name;
        constexpr std::size_t column = 22;
        // "--frames N" with its indent is 12 characters long and gets 10 spaces. A left part of 22
        // or more gets two, so that the help never touches it.
        left += left.size() < column ? std::string(column - left.size(), ' ') : std::string("  ");
        text += left + std::string(spec.help) + "\n";
    }
    return text;
}

Result<Options> parse_options(int argc, char** argv, const OptionRegistry& game) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return parse_options(arguments, game);
}

Result<Options> parse_options(const std::vector<std::string>& arguments, const OptionRegistry& game) {
    const std::vector<OptionSpec> table = option_table(game);
    // Points into the local table, which must not change size from here on. It is null when the
    // game named no lone option, and then every bare word is refused.
    const OptionSpec* lone = find_option(table, game.lone_argument());
    bool lone_given = false;
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::size_t equals = argument.find('=');
        // Without '=' this is the whole argument. Only the first '=' splits, so "--dump=a=b" gives
        // the value "a=b".
        std::string_view name = argument.substr(0, equals);
        const OptionSpec* spec = argument.starts_with("--") ? find_option(table, name) : nullptr;
        if (spec == nullptr && !argument.starts_with("--") && lone != nullptr && !lone_given && !argument.empty()) {
            // "gravity-duel FILE", as a desktop opens a file with the game.
            if (Status stored = lone->store(options, argument); !stored)
                return failure(std::string(lone->name) + ": expected " + stored.error());
            lone_given = true;
            continue;
        }
        if (spec == nullptr) {
            if (!argument.starts_with("--")) return failure("unexpected argument \"" + arguments[i] + "\"; see --help");
            return failure("unknown option \"" + std::string(name) + "\"; see --help");
        }
        std::string_view value;
        // Owns the two joined words while value, a mere view, refers to them; it must live until
        // store has run.
        std::string joined;
        if (spec->value_name.empty()) {
            // Even "--verbose=" with nothing after the sign is refused.
            if (equals != std::string_view::npos) return failure(std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (spec->value_name.find(' ') != std::string_view::npos) {
            // Both words must exist: with the option at index 3 of 5 arguments, only index 4
            // follows, and 3 + 2 >= 5 fails.
            if (i + 2 >= arguments.size())
                return failure(std::string(name) + " needs two values: " + std::string(name) + " " +
                               std::string(spec->value_name));
            joined = arguments[i + 1] + " " + arguments[i + 2];
            value = joined;
            i += 2;
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so a value may begin with a dash.
            value = arguments[++i];
        } else {
            return failure(std::string(name) + " needs a value: " + std::string(name) + " " +
                           std::string(spec->value_name));
        }
        // Runs at each occurrence, so "--frames 5 --frames 9" keeps 9.
        if (Status stored = spec->store(options, value); !stored)
            return failure(std::string(name) + ": expected " + stored.error());
        // Giving the option by name also uses up the lone word, so a bare word after it is
        // reported as unexpected.
        lone_given = lone_given || spec == lone;
    }
    // Has to wait for the last argument, so that --dump-every may come before --dump.
    if (Status combination = check_combination(options, game); !combination) return failure(combination.error());
    return options;
}

Status apply_options(const Options& options, Services& services) {
    std::string folder = options.data_dir;
    // Each source is asked only while the folder is still empty, so --data-dir outranks the
    // backend's folder, and that outranks the XDG one.
    if (folder.empty()) folder = services.storage.data_folder();
    if (folder.empty()) folder = xdg_data_folder();
    if (folder.empty()) return failure("no data folder: HOME is not set; give one with --data-dir DIR");
    services.storage.set_data_folder(folder);
    std::error_code error;
    // Creating files in a folder takes both write and search permission, hence both flags. The
    // error_code overload reports a failed lookup as false instead of throwing.
    const bool usable = std::filesystem::is_directory(services.storage.data_folder(), error) &&
                        ::access(services.storage.data_folder().c_str(), W_OK | X_OK) == 0;
    // A folder named on the command line is never quietly given up: the start fails before the
    // seed, the screen or the launch settings are touched.
    if (!usable && !options.data_dir.empty())
        return failure("cannot make the data folder " + services.storage.data_folder() +
                       "; give a writable one with --data-dir DIR");
    if (!usable) {
        // The player did not choose this folder: the game still plays, and says it cannot save.
        services.storage.stop_writing("the data folder " + services.storage.data_folder() +
                                      " cannot be used; progress is not saved in this run");
        // The reason is read back from the storage, so stop_writing has to come first.
        services.log.warning(*services.storage.writing_stopped() + " (give a writable one with --data-dir DIR)");
    } else if (Status locked = services.storage.lock_folder(); !locked) {
        // A failed lock does not end the run, but it stops saving, and the log file is not opened
        // either, since that is the next branch of this chain.
        services.storage.stop_writing(locked.error() + "; this copy does not save");
        services.log.warning(*services.storage.writing_stopped());
    } else if (Status logging = services.log.write_to_file(services.storage.data_folder() + "/" + Log::file_name);
               !logging) {
        // Losing the log file costs only a warning; saving stays on.
        services.log.warning(logging.error());
    }

    services.log.set_verbose(options.verbose);
    if (options.screen) services.screen = *options.screen;
    // A given seed counts even when it is 0. A headless run without one leaves the random source
    // as it stands.
    if (options.seed) {
        services.random.reseed(*options.seed);
    } else if (!options.headless) {
        // A played game should not repeat itself; the seed is logged so that a run can be replayed.
        std::uint64_t seed = std::random_device{}();
        // The seed fits the range --seed reads, so the logged number can be given back as it is.
        services.random.reseed(seed);
        services.log.info("Random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");
    }
    services.launch = options.launch;
    if (options.launch.language)
        if (auto* device = dynamic_cast<HeadlessDevice*>(services.device.get())) device->language = *options.launch.language;
    return success();
}

}  // namespace engine
