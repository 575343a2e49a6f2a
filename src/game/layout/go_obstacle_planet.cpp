#include "game/layout/go_obstacle_planet.hpp"

#include <algorithm>

#include "engine/runtime/services.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/object_names.hpp"
#include "game/layout/pick_ray.hpp"

namespace game {
namespace {

// The constant as the game has always stored it, not the full-precision pi: pulls must stay
// what players are used to.
constexpr float pull_constant = 3.14159f;
constexpr std::int32_t creator_mode = -3;
// Finger-distance change, in pixels, that adds the planet's own size once.
constexpr float pinch_pixels_per_size = 50.0f;
constexpr float pinch_min_scale = 0.1f;
constexpr float pinch_max_scale = 0.5f;

}  // namespace

void GO_Obstacle_Planet::on_start() {
    object().set_tag(tag);
    float half = object().local_scale().x * 0.5f;
    Gravity = half * half * pull_constant;
    engine::SceneObject* app = scene().find_by_name(names::app_manager);
    App_Manager = app != nullptr ? app->find<AppManager>() : nullptr;
}

void GO_Obstacle_Planet::on_frame() {
    const AppManager* app = App_Manager.get();
    if (app == nullptr || app->Actual_Level != creator_mode) return;
    const engine::Input& input = services().input;
    // With two fingers down the first one points; otherwise the pointer (or single touch) does.
    engine::vec2 pointer = input.touch_count() == 2 ? input.touch(0).position : input.pointer_position();
    // All three in one frame, grab first, so a press and a release in one frame both count.
    if (input.pointer_pressed()) grab(pointer);
    if (movement) {
        drag(pointer);
        resize();
    }
    if (input.pointer_released()) release(pointer);
}

void GO_Obstacle_Planet::grab(engine::vec2 pointer) {
    std::optional<PickHit> hit = cast_pick_ray(scene(), pointer);
    // By name, not identity: planets that share a name are picked up together.
    if (!hit || hit->object->name() != object().name()) return;
    movement = true;
    Original_Position_M = hit->point;
    Original_Position_P = object().position();
}

void GO_Obstacle_Planet::drag(engine::vec2 pointer) {
    std::optional<PickHit> hit = cast_pick_ray(scene(), pointer);
    if (!hit) return;
    const engine::vec3 offset = hit->point - Original_Position_M;
    object().set_position(engine::vec3(Original_Position_P.x + offset.x, 0.0f, Original_Position_P.z + offset.z));
}

void GO_Obstacle_Planet::resize() {
    const engine::Input& input = services().input;
    engine::vec3 scale = object().local_scale();
    if (input.key_pressed("[+]")) {
        object().set_local_scale(scale * 1.1f);
    } else if (input.key_pressed("[-]")) {
        object().set_local_scale(scale * 0.9f);
    } else if (input.touch_count() == 2) {
        const engine::Touch& a = input.touch(0);
        const engine::Touch& b = input.touch(1);
        float previous = glm::length((a.position - a.delta) - (b.position - b.delta));
        float current = glm::length(a.position - b.position);
        float size = (1.0f + (current - previous) / pinch_pixels_per_size) * scale.x;
        size = std::max(std::min(size, pinch_max_scale), pinch_min_scale);
        object().set_local_scale(engine::vec3(size));
    }
}

void GO_Obstacle_Planet::release(engine::vec2 pointer) {
    if (movement) {
        if (std::optional<PickHit> hit = cast_pick_ray(scene(), pointer)) {
            services().log.info(hit->object->name());
            if (hit->object->name() == "RecycleBin") scene().destroy(object());
        }
    }
    movement = false;
}

void GO_Obstacle_Planet::dump_fields(engine::Json& out) const {
    out["Gravity"] = Gravity;
    out["movement"] = movement;
    out["Original_Position_P"] = engine::Json::array({Original_Position_P.x, Original_Position_P.y, Original_Position_P.z});
    out["Original_Position_M"] = engine::Json::array({Original_Position_M.x, Original_Position_M.y, Original_Position_M.z});
}

}  // namespace game
