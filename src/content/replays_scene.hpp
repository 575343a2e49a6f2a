#pragma once

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* replays_scene_name = "Menu - Replays";

/// The Replays screen: the recorded battles, newest first (date, mode, result, shots), each to
/// watch or to keep, paged seven at a time, and the way back to the main menu.
void build_replays_scene(engine::Scene& scene);

}  // namespace content
