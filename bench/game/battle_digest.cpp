// A digest of the battle of the frame benchmark, frame by frame (the replays' state digest:
// every object's name, tag, position and rotation, every shot's speed, the fog's alphas). Two builds
// that print the same lines ran the same battle; an optimisation must leave them unchanged.
//
//     battle_digest [SHOTS [FRAMES]]      (100 shots, 600 frames unless given)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/scene/scene.hpp"
#include "game/replay/battle_digest.hpp"
#include "harness/battle_field.hpp"

namespace {

long argument(int argc, char** argv, int at, long fallback) {
    return argc > at ? std::strtol(argv[at], nullptr, 10) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const long shots = argument(argc, argv, 1, 100);
    const long frames = argument(argc, argv, 2, 600);
    if (shots < 1 || shots > 100000 || frames < 1 || frames > 100000) {
        std::fprintf(stderr, "battle_digest: shots and frames must be 1 to 100000\n");
        return 2;
    }
    bench::BattleField field;
    for (long frame = 1; frame <= frames; ++frame) {
        field.keep_in_flight(static_cast<std::size_t>(shots));
        field.step();
        std::printf("%ld %zu %016llx\n", frame, field.scene().object_count(),
                    static_cast<unsigned long long>(game::replay::battle_digest(field.scene())));
    }
    return 0;
}
