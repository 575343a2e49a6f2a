#include "content/scenes.hpp"

#include "engine/scene/scene.hpp"

namespace content {

void register_scenes(engine::SceneRegistry& registry) {
    // Until the start-up scene exists, an empty one lets the application run.
    registry.add(first_scene, [](engine::Scene&) {});
}

}  // namespace content
