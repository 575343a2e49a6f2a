// A digest of the battle of the frame benchmark, frame by frame: every object's name, tag,
// position and rotation, every shot's speed, and the fog's alphas, hashed bit for bit. Two builds
// that print the same lines ran the same battle; an optimisation must leave them unchanged.
//
//     battle_digest [SHOTS [FRAMES]]      (100 shots, 600 frames unless given)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/scene/scene.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/fog/fog_of_war_manager.hpp"
#include "harness/battle_field.hpp"

namespace {

class Digest {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
    }
    void add(float v) { add(&v, sizeof v); }
    void add(engine::vec3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const std::string& s) { add(s.data(), s.size()); }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 14695981039346656037ull;
};

std::uint64_t digest_of(engine::Scene& scene) {
    Digest d;
    for (engine::SceneObject* o : scene.objects()) {
        d.add(o->name());
        d.add(o->tag());
        d.add(o->position());
        const engine::quat r = o->rotation();
        d.add(engine::vec3(r.x, r.y, r.z));
        d.add(r.w);
        if (const auto* plasma = o->find<game::GO_Bullet_Plasma>()) d.add(plasma->Speed);
        if (const auto* fog = o->find<game::FogOfWarManager>())
            for (std::size_t i = 0; i < fog->vertex_count(); ++i) d.add(fog->alpha(i));
    }
    return d.value();
}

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
                    static_cast<unsigned long long>(digest_of(field.scene())));
    }
    return 0;
}
