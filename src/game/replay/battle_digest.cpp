/*
 * Folds the state of a scene into one 64-bit number by running values through a hash in a fixed
 * sequence. Order counts: two runs can be compared only if their scenes list the objects in the
 * same order, and adding, removing or moving an add below gives the same state another digest.
 */
#include "game/replay/battle_digest.hpp"

#include <cstddef>
#include <string>

#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/fog/fog_of_war_manager.hpp"

namespace game::replay {

namespace {

// FNV-1a over the bytes of each value.
class Digest {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 1099511628211ull;
    }
    // Hashes the stored bytes, not the numeric value, so 0.0f and -0.0f count as different
    // although they compare equal.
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

}  // namespace

std::uint64_t battle_digest(engine::Scene& scene) {
    Digest d;
    for (engine::SceneObject* o : scene.objects()) {
        // The interface is no part of the battle: a new button must not change every replay.
        if (o->find<engine::RectLayout>() != nullptr) continue;
        d.add(o->name());
        d.add(o->tag());
        d.add(o->position());
        const engine::quat r = o->rotation();
        d.add(engine::vec3(r.x, r.y, r.z));
        d.add(r.w);
        if (const auto* plasma = o->find<GO_Bullet_Plasma>()) d.add(plasma->Speed);
        // Objects without fog or plasma add nothing in their place.
        if (const auto* fog = o->find<FogOfWarManager>())
            for (std::size_t i = 0; i < fog->vertex_count(); ++i) d.add(fog->alpha(i));
    }
    return d.value();
}

}  // namespace game::replay
