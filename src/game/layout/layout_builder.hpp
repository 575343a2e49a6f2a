#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/object_template.hpp"
#include "engine/scene/scene.hpp"
#include "game/layout/scenario_records.hpp"

namespace game {

/// Puts planets from records on the field and reads them back. Keeps nothing between calls;
/// the pointers it returns are borrows for the current frame.
namespace layout_builder {

/// Clones `model` for one record: a random orientation, centre (x, 0, z), uniform scale, the
/// record's name followed directly by a random number from 1 to 999999, and material
/// `material_index` of `materials` on the renderer of its first child. A record that would
/// break the field (see is_placeable) is refused with a warning and nothing is drawn for it.
engine::SceneObject* place_planet(engine::Scene& scene, engine::Random& random, engine::Log& log,
                                  const PlanetConfig& planet, const engine::ObjectTemplate& model,
                                  const std::vector<engine::MaterialPtr>& materials,
                                  std::int32_t material_index);

/// Places every planet of a scenario in order with consecutive materials, starting at
/// `first_material` (-1 for a random one) and going round after the last.
std::vector<engine::SceneObject*> place_scenario(engine::Scene& scene, engine::Random& random, engine::Log& log,
                                                 const GameConfig& scenario, const engine::ObjectTemplate& model,
                                                 const std::vector<engine::MaterialPtr>& materials,
                                                 std::int32_t first_material);

/// The planets now in the scene, in the order the tag search returns them: current name,
/// world x and z, and the x axis of the local scale.
std::vector<PlanetConfig> snapshot(const engine::Scene& scene);

/// Destroys every planet of the scene (at the end of the frame).
void clean(engine::Scene& scene);

}  // namespace layout_builder
}  // namespace game
