#pragma once

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content {

/// The bar of a replay under the battle field, "Replay_Bar", hidden until a replay plays: a
/// status line and the controls "Speed_1", "Speed_2", "Speed_4", "Pause", "Step", "Last_Shot",
/// "Watch_Again" and "Back". The replay's player hit-tests them with the live pointer (the
/// battle itself gets the recorded one), so they take no pointer of their own.
void build_replay_bar(engine::Scene& scene, engine::SceneObject& canvas);

}  // namespace content
