#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The name of the battle scene of missions, training and two-player rounds.
inline constexpr const char* battle_scene_name = "Level - Generic";

/// Builds "Level - Generic": the battle controller, the camera over the field, the boundary,
/// the pick surface under the field, the score and lives displays, the end-of-match panel, the
/// new-game panel and the pause control. The battle controller builds ships and planets from
/// the mode at its start step.
void build_battle_scene(engine::Scene& scene);

}  // namespace content
