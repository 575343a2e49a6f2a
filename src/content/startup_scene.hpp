#pragma once

namespace engine {
class Scene;
class SceneObject;
}

namespace content {

/// Builds "App_Manager": its sound source, the filled catalogue and the application manager, in
/// that order, so that the manager's creation step finds both. Every scene that carries an
/// application manager builds it this way.
engine::SceneObject& build_app_manager(engine::Scene& scene);

/// The start-up scene: the application manager's object, the localization manager, the start-up
/// sequence and a title shown while it waits.
void build_startup_scene(engine::Scene& scene);

}  // namespace content
