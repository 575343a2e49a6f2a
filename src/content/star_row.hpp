#pragma once

#include "content/ui_kit.hpp"

namespace content {

/// A mission's row of three stars, "Stars" under `parent` at `place` (its height is a star's
/// size): "Stars/Star_1" … "Star_3", each a "Filled" and an "Empty" star. Hidden until the game
/// shows how many were earned (game::show_stars); it takes no pointer.
engine::SceneObject& star_row(engine::Scene& scene, engine::SceneObject& parent, ui::Place place);

}  // namespace content
