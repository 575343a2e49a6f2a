#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace game {

/// A decoration that shuttles its object (which needs a rigid body) between two points, three
/// seconds per leg, tilting it slowly about its own z axis at each end before it sets off again.
/// Reads no input; nothing in the game calls it.
class ClickAndDrag final : public engine::ComponentOf<ClickAndDrag> {
public:
    /// The start point, world units.
    engine::vec3 InitialPosition{0.0f};
    /// The far point, world units.
    engine::vec3 FinalPosition{0.0f};
    /// How far the object tilts about its z axis at the start point before it leaves, degrees.
    float Rotation = 0.0f;
    /// The fixed turn about the vertical axis the object keeps throughout, degrees.
    float FixedRotation = 0.0f;
    /// FinalPosition − InitialPosition, computed at the start step.
    engine::vec3 Direction{0.0f};

    /// Puts the object at the start point, untilted.
    void on_start() override;
    /// Starts and stops the legs and the tilts at the two ends.
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
