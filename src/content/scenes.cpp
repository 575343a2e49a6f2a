#include "content/scenes.hpp"

#include "content/startup_scene.hpp"
#include "engine/scene/scene.hpp"

namespace content {

void register_scenes(engine::SceneRegistry& registry) { registry.add(first_scene, build_startup_scene); }

}  // namespace content
