#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

/// Beside a person's ship while its player aims: the strength as a percentage of the strongest
/// shot and the heading in degrees, on the text mesh of its own object (a child of the ship).
/// It reads nothing otherwise.
class AimReadout final : public engine::ComponentOf<AimReadout> {
public:
    /// Where the readout stands from the ship's centre, field units: below it on the screen.
    engine::vec3 offset{0.0f, 2.0f, -7.5f};

    void on_frame() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
