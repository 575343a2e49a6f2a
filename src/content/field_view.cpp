#include "content/field_view.hpp"

#include "engine/physics/collision_volume.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"

namespace content {

engine::SceneObject& build_field_camera(engine::Scene& scene) {
    engine::SceneObject& camera = scene.create("Main Camera");
    camera.set_position(engine::vec3(0.0f, 60.0f, 20.0f));
    camera.set_euler(engine::vec3(90.0f, 0.0f, 0.0f));
    auto& lens = camera.add<engine::Camera>();
    lens.field_of_view = 50.0f;
    // The field is laid out for 16:9: a narrower window sees more above and below it instead of
    // losing the ships at its sides.
    lens.narrowest_aspect = 16.0f / 9.0f;
    return camera;
}

engine::SceneObject& build_pick_surface(engine::Scene& scene) {
    engine::SceneObject& pick = scene.create("Pick_Surface");
    pick.set_position(engine::vec3(0.0f, -0.5f, 20.0f));
    pick.add<engine::CollisionVolume>(
        engine::CollisionVolume::box(engine::vec3(150.0f, 0.5f, 120.0f), engine::layers::pick_surface));
    return pick;
}

}  // namespace content
