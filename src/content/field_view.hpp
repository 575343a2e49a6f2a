#pragma once

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine

namespace content {

/// The camera over the battle field, "Main Camera": 60 units above (0, 0, 20), looking straight
/// down with a 50° field of view. The battles and the editor show the field through the same one.
engine::SceneObject& build_field_camera(engine::Scene& scene);

/// "Pick_Surface", a wide flat box whose top is the field plane: a pointer's ray lands on it when
/// nothing stands on the field under it, so the aimed or dragged point is where the finger is.
engine::SceneObject& build_pick_surface(engine::Scene& scene);

}  // namespace content
