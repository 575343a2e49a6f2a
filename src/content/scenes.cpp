#include "content/scenes.hpp"

#include "content/battle_scene.hpp"
#include "engine/scene/scene.hpp"

namespace content {

void register_scenes(engine::SceneRegistry& registry) {
    // Until the start-up scene exists, an empty one lets the application run.
    registry.add(first_scene, [](engine::Scene&) {});
    registry.add(battle_scene_name, build_battle_scene);
}

}  // namespace content
