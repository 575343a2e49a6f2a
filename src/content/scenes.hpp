#pragma once

#include "engine/runtime/services.hpp"
#include "engine/scene/scene_registry.hpp"

namespace content {

/// The scene the application opens first.
inline constexpr const char* first_scene = "Startup";

/// Registers the builders of every scene of the game.
void register_scenes(engine::SceneRegistry& registry);

/// Tells the engine what it needs to know of the game: its scenes, the managers the dump shows
/// and its command-line options.
void register_game(engine::Services& services);

}  // namespace content
