#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

/// Keeps a 3D model of the menus where the interface around it expects it, for a camera at the
/// origin looking along +z. On a screen narrower than the interface's reference shape the
/// interface shrinks to fit the width; the model then stands farther out along z by the same
/// factor, which brings it toward the screen's centre and shrinks it alike, so that it stays
/// whole beside the widgets it belongs with.
class BesideInterface final : public engine::ComponentOf<BesideInterface> {
public:
    /// The model's place on a screen of the reference shape, in world units.
    engine::vec3 at{0.0f};
    /// Width over height of the interface's reference canvas.
    float reference_aspect = 1280.0f / 720.0f;

    void on_start() override { on_frame(); }
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
