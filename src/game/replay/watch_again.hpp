#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace game {
class GameManager;
}

namespace game::replay {

/// Shows "Watch again" on the end-of-match panel once a round is over and its replay is saved
/// (not on the pause panel, and not while a replay plays); its button plays that replay.
class WatchAgain final : public engine::ComponentOf<WatchAgain> {
public:
    engine::Ref<engine::SceneObject> Button;
    engine::Ref<GameManager> Game_Manager;

    void on_frame() override;
    /// The button's action.
    void Watch();
};

}  // namespace game::replay
