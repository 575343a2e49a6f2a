#pragma once

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {

class AppManager;

/// A planet: tags itself, takes its pull strength from its size, and in creator mode can be
/// grabbed, dragged, resized and dropped on the recycle bin.
class GO_Obstacle_Planet final : public engine::ComponentOf<GO_Obstacle_Planet> {
public:
    /// The tag every planet carries; shots, the layout snapshot and the editor find planets by it.
    static constexpr const char* tag = "Obstacle_Planet";
    /// Pull strength, fixed at the start step from the scale at that moment.
    float Gravity = 0.0f;
    engine::Ref<AppManager> App_Manager;
    /// True while the pointer holds this planet in creator mode.
    bool movement = false;
    /// World position of the planet when it was grabbed.
    engine::vec3 Original_Position_P{0.0f};
    /// World point where the grab's pick ray met the planet.
    engine::vec3 Original_Position_M{0.0f};

    void on_start() override;
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

private:
    void grab(engine::vec2 pointer);
    void drag(engine::vec2 pointer);
    void resize();
    void release(engine::vec2 pointer);
};

}  // namespace game
