#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The name of the tutorial's scene.
inline constexpr const char* tutorial_scene_name = "Tutorial";

/// Builds "Tutorial": the battle scene of mission 1 with four instruction panels over it (aim,
/// strength, fire, the goal), led through by the tutorial component.
void build_tutorial_scene(engine::Scene& scene);

}  // namespace content
