/*
 * Fixes a burst's random seed and birth frame at creation and reports its settings for dumps.
 */
#include "engine/render/particle_burst.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

void ParticleBurst::on_create() {
    // Each burst takes one draw, so creation order decides the seeds.
    seed = services().random.next_u32();
    birth_frame = services().clock.frame();
}

void ParticleBurst::dump_fields(Json& out) const {
    out["count"] = count;
    out["flash"] = flash;
    out["lifetime"] = lifetime;
    out["birth_frame"] = birth_frame;
}

}  // namespace engine
