#pragma once

#include "engine/scene/component.hpp"

namespace game {

/// Keeps a scene object at the same place relative to the screen's sides whatever the aspect
/// ratio: its world x was laid out for a 2:1 screen and is scaled once, at the start step.
class Reallocate final : public engine::ComponentOf<Reallocate> {
public:
    /// Logs the screen size, moves the object, and logs where the recycle bin is (debug lines).
    void on_start() override;
};

}  // namespace game
