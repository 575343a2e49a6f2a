/*
 * Answers questions about a battle from its scene and its manager without changing either: the
 * camera, the shots fired, the outcome and the planets on the field. The outcome is worked out
 * from the end panel and the ships still present, so it can be had only while that panel is
 * active.
 */
#include "game/replay/battle_facts.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "game/battle/game_manager.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace game::replay {

const engine::Camera* battle_camera(const engine::Scene& scene) {
    engine::SceneObject* object = scene.find_by_name("Main Camera", engine::Search::active);
    return object != nullptr ? object->find<engine::Camera>() : nullptr;
}

std::int64_t shots_fired(const GameManager& manager) {
    if (!manager.Fired_Shots) return 0;
    // The first count is widened before adding, so the sum is taken in 64 bits.
    return static_cast<std::int64_t>((*manager.Fired_Shots)[0]) + (*manager.Fired_Shots)[1];
}

std::optional<std::string> round_result(const GameManager& manager, std::int32_t mode) {
    engine::SceneObject* panel = manager.End_Game_Menu.get();
    if (panel == nullptr || !panel->active_self()) return std::nullopt;
    const engine::Scene& scene = manager.scene();
    auto present = [&](const char* tag) {
        engine::SceneObject* ship = scene.find_by_tag(tag);
        return ship != nullptr && !ship->doomed();
    };
    const bool first = present("Spaceship_Playable_1");
    const bool second = present(mode == -2 ? "Spaceship_Playable_2" : "Spaceship_AI");
    // The panel of a pause shows with both ships on the field.
    if (first && second) return std::nullopt;
    // With both ships gone `first` is false as well, so the answer is "Player 2" or "Defeat".
    if (mode == -2) return first ? "Player 1" : "Player 2";
    return first ? "Victory" : "Defeat";
}

std::vector<PlanetConfig> placed_planets(const engine::Scene& scene) {
    std::vector<PlanetConfig> planets;
    for (engine::SceneObject* o : scene.objects()) {
        if (o->doomed() || o->find<GO_Obstacle_Planet>() == nullptr) continue;
        // The record has a single uniform scale, taken from x; the height is not kept.
        planets.push_back(PlanetConfig{o->name(), o->position().x, o->position().z, o->local_scale().x});
    }
    return planets;
}

}  // namespace game::replay
