#pragma once

#include <string>

#include "engine/scene/component.hpp"
#include "engine/scene/scene.hpp"

namespace game {

/// A short message to the user that hides itself: the text of the scene object "Notice" under
/// the scene's topmost canvas, shown for a few seconds of game clock.
class Notice final : public engine::ComponentOf<Notice> {
public:
    /// Game-clock time at which the message goes away.
    float hide_time = 0.0f;

    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    /// Shows `text` for `seconds`, making the "Notice" object the first time. Returns false,
    /// showing nothing, when the scene has no canvas to put it on.
    static bool show(engine::Scene& scene, const std::string& text, float seconds = 3.0f);
};

}  // namespace game
