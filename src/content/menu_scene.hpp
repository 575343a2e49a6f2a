#pragma once

namespace engine {
class Scene;
}

namespace content {

/// The name of the main menu scene.
inline constexpr const char* menu_scene_name = "Menu - Main";
/// The main menu's panel of saved scenarios, where the creator returns to.
inline constexpr const char* creator_menu_name = "Creator_Menu";

/// Builds "Menu - Main": the title, the buttons to every mode, the ship showcase with its colour
/// picker, the missions menu, the training and two-player panels, the scenario list of the
/// creator, and shuttles crossing the background.
void build_menu_scene(engine::Scene& scene);

}  // namespace content
