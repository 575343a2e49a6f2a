#pragma once

#include "engine/scene/scene_registry.hpp"

namespace content {

/// The scene the application opens first.
inline constexpr const char* first_scene = "Startup";

/// Registers the builders of every scene of the game.
void register_scenes(engine::SceneRegistry& registry);

}  // namespace content
