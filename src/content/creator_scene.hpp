#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The name of the scenario editor's scene.
inline constexpr const char* creator_scene_name = "Level - Creator";

/// Builds "Level - Creator": the battle controller (which places the two inert ships and the
/// planets of the scenario being edited), the camera over the field, the pick surface, the
/// recycle bin, the name field "InputField" and the add-planet, save and back buttons.
void build_creator_scene(engine::Scene& scene);

}  // namespace content
