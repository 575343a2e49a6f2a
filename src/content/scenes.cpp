#include "content/scenes.hpp"

#include "content/battle_scene.hpp"
#include "content/startup_scene.hpp"
#include "engine/scene/scene.hpp"

namespace content {

void register_scenes(engine::SceneRegistry& registry) {
    registry.add(first_scene, build_startup_scene);
    registry.add(battle_scene_name, build_battle_scene);
}

}  // namespace content
