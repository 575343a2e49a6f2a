#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {

/// The Escape key as a scene's way back: it presses the Back button of whatever is open, so that
/// going back by key does exactly what the button does (its sound, its click report, its
/// action). A keyboard's Escape and a controller have no other way out of a panel.
class EscapeBack final : public engine::ComponentOf<EscapeBack> {
public:
    /// A way back: `button` is pressed while `shown` is active with every parent.
    struct Exit {
        Ref<SceneObject> shown;
        Ref<Button> button;
    };

    /// Tried in order; the first that is shown and whose button is interactable is pressed, the
    /// others are not (one key press goes back one level).
    std::vector<Exit> exits;

    /// Adds a way back that is open whenever the button itself is shown.
    void add(SceneObject& button);
    /// Adds a way back that is open while `shown` is (a panel closed by a button outside it).
    void add(SceneObject& shown, SceneObject& button);
    void on_frame() override;
};

}  // namespace engine
