#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {

class GameManager;

/// The tutorial's instruction panels over mission 1: the battle stands still under the first
/// panel, and each release of the pointer (or Space or Return) moves on to the next, up to the
/// fourth, which stays. While the last input was a key, the keys' hint is shown.
class Tutorial final : public engine::ComponentOf<Tutorial> {
public:
    /// The instruction panels in order; at least four.
    std::vector<engine::Ref<engine::SceneObject>> Steps;
    /// The scene's battle controller, found at the start step.
    engine::Ref<GameManager> Game_Manager;
    /// The hint that names the aiming keys; optional.
    engine::Ref<engine::SceneObject> keys_hint;

    /// Pauses the battle and shows panel 0.
    void on_start() override;
    /// On a release of the primary pointer, Space or Return while panel 0, 1 or 2 is shown: the
    /// next panel.
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    /// The index of the panel shown.
    std::int32_t actual_step() const { return Actual_Step; }

private:
    void show_step(std::int32_t step, bool shown);
    void follow_input_kind();

    std::int32_t Actual_Step = 0;
};

}  // namespace game
