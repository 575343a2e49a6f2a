/*
 * Ties each scene name to the function that builds it, and passes the engine the game's scenes,
 * dump managers and launch options in one call.
 */
#include "content/scenes.hpp"

#include "content/battle_scene.hpp"
#include "content/creator_scene.hpp"
#include "content/menu_scene.hpp"
#include "content/replays_scene.hpp"
#include "content/startup_scene.hpp"
#include "content/tutorial_scene.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/launch_options.hpp"

namespace content {

// A scene loaded by name, as the replay screen's Back button does, needs its entry here under the
// same constant.
void register_scenes(engine::SceneRegistry& registry) {
    registry.add(first_scene, build_startup_scene);
    registry.add(menu_scene_name, build_menu_scene);
    registry.add(battle_scene_name, build_battle_scene);
    registry.add(creator_scene_name, build_creator_scene);
    registry.add(tutorial_scene_name, build_tutorial_scene);
    registry.add(replays_scene_name, build_replays_scene);
}

void register_game(engine::Services& services) {
    register_scenes(services.scenes);
    services.dump_managers = {"AppManager", "GameManager"};
    game::register_launch_options(services.option_registry);
}

}  // namespace content
