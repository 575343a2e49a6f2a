// Saves one file over and over through Storage::write_text until it is killed, for the
// crash-safety test. Every save holds a sequence number and a payload whose length and bytes
// follow from that number, so that a reader can tell a whole save from a torn one.
//
//     gd_save_loop FILE [SAVES]
//
// Continues from the sequence number in FILE when there is one, writes one byte to stdout once
// the first save is about to start (the test times its kill from there) and stops after SAVES
// saves (default 100000), so that a run nobody kills still ends.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/json/json.hpp"
#include "engine/storage/storage.hpp"
#include "reliability/save_record.hpp"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gd_save_loop FILE [SAVES]\n");
        return 2;
    }
    const std::string path = argv[1];
    const long saves = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 100000;
    engine::Storage storage;

    std::uint64_t sequence = 0;
    if (storage.exists(path)) {
        engine::Result<std::string> text = storage.read_text(path);
        std::optional<std::uint64_t> found = text ? test::read_save_record(*text) : std::nullopt;
        if (!found) {
            std::fprintf(stderr, "gd_save_loop: %s does not hold a whole save\n", path.c_str());
            return 1;
        }
        sequence = *found;
    }
    if (::write(STDOUT_FILENO, "R", 1) != 1) return 1;
    for (long i = 0; i < saves; ++i) {
        engine::Status saved = storage.write_text(path, test::make_save_record(++sequence));
        if (!saved) {
            std::fprintf(stderr, "gd_save_loop: %s\n", saved.error().c_str());
            return 1;
        }
    }
    return 0;
}
