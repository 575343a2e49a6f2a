/*
 * Recomputes the object's place from the current screen shape every frame, so a changed window
 * size needs no separate handling.
 */
#include "game/ui/beside_interface.hpp"

#include <algorithm>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

void BesideInterface::on_frame() {
    const float aspect = services().screen.aspect();
    // A 4:3 screen against 16:9 gives 0.75, which moves a z of 6 out to 8; a wider screen or a
    // non-positive aspect gives 1.
    const float shrink = reference_aspect > 0.0f && aspect > 0.0f ? std::min(1.0f, aspect / reference_aspect) : 1.0f;
    object().set_position(engine::vec3(at.x, at.y, at.z / shrink));
}

void BesideInterface::dump_fields(engine::Json& out) const {
    out["at"] = engine::Json::array({at.x, at.y, at.z});
    out["reference_aspect"] = reference_aspect;
}

}  // namespace game
