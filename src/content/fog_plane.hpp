#pragma once

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

namespace content {

/// Builds the fog of dark battles: the plane "FogOfWar" over the whole visible field, a fine
/// lattice of vertex colours drawn as black that clears with alpha, and the FogOfWarManager on
/// `main_camera` that wipes it. The battle controller shows the plane only in dark battles.
engine::SceneObject& build_fog_of_war(engine::Scene& scene, engine::SceneObject& main_camera);

}  // namespace content
