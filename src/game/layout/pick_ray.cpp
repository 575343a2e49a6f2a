/*
 * Finds what lies under a screen point by turning it into a world ray and asking the physics world
 * for a hit. The camera is looked up on each call, so no pointer to it outlives a scene change.
 */
#include "game/layout/pick_ray.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/services.hpp"

namespace game {

std::optional<PickHit> cast_pick_ray(engine::Scene& scene, engine::vec2 screen_point) {
    engine::SceneObject* holder = scene.find_by_name("Main Camera");
    engine::Camera* camera = holder != nullptr ? holder->find<engine::Camera>() : nullptr;
    if (camera == nullptr) return std::nullopt;
    engine::Ray ray = camera->screen_point_to_ray(screen_point, scene.services().screen);
    std::optional<engine::RayHit> hit =
        scene.physics().ray_cast(ray.origin, ray.direction, pick_ray_length, engine::layers::all);
    if (!hit) return std::nullopt;
    // The hit refers to its object indirectly; when the scene finds no object for it, the pick
    // counts as a miss.
    engine::SceneObject* object = scene.find(hit->object);
    if (object == nullptr) return std::nullopt;
    return PickHit{hit->point, object};
}

}  // namespace game
