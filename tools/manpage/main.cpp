// gd-manpage FILE: writes the manual page gravity-duel(6) from the option table that parses
// the command line, so that the page and --help never disagree.
#include <cstdio>

#include "engine/runtime/options.hpp"
#include "engine/storage/storage.hpp"
#include "game/app/launch_options.hpp"
#include "tools/manpage/manual_page.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: gd-manpage FILE\n", stderr);
        return 2;
    }
    engine::OptionRegistry game_options;
    game::register_launch_options(game_options);
    const std::string page = manpage::manual_page(engine::option_table(game_options), engine::version_text());
    if (engine::Status written = engine::Storage().write_text(argv[1], page); !written) {
        std::fprintf(stderr, "gd-manpage: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
