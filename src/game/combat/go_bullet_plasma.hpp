#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object_template.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class RigidBody;
}

namespace game {

/// With reduced motion, an explosion's sparks fly this share of their speed and are at most
/// this large (field units).
inline constexpr float calm_speed_share = 0.25f;
inline constexpr float calm_spark_size = 0.8f;

class AppManager;
class GameManager;
class GameObjectsAllocator;

/// A plasma shot: bends towards every planet each frame, drops trace dots, and ends at its first
/// contact with anything but the field's boundary, or when it leaves the boundary.
class GO_Bullet_Plasma final : public engine::ComponentOf<GO_Bullet_Plasma> {
    // What the frame step reads comes first, here and at the head of the public fields, so that a
    // step reads three lines of the component: every shot is stepped every frame, and a thousand
    // shots' components do not fit the core's own cache.

    // The shot's own body, found again only when the object's components change: looking it up
    // every frame reads the component list and the body itself from memory before the frame can
    // go on, for every shot.
    // A copy (a clone of the shot) starts with nothing known: it belongs to another object.
    struct BodyCache {
        engine::RigidBody* body = nullptr;
        std::uint32_t changes = 0;
        bool known = false;
        BodyCache() = default;
        BodyCache(const BodyCache&) {}
        BodyCache& operator=(const BodyCache&) {
            known = false;
            return *this;
        }
    };
    float Next_Trace_Spawn_Time = 0.0f;
    BodyCache m_body;
    engine::Ref<GameManager> Game_Manager;

public:
    engine::vec3 Speed{0.0f};
    float Gravity = 250.0f;
    float Trace_Spawn_Rate = 5.0f;
    bool Leave_Trace = true;
    bool AI_Active = false;
    engine::ObjectTemplate Bullet_Trace;
    std::int32_t Shooting_Player = 0;
    engine::Ref<engine::SceneObject> Shooting_Player_GO;
    float Shooting_Conf[2] = {0.0f, 0.0f};
    float movement_speed = 0.0f;
    float rotation_speed = 0.0f;
    std::int32_t frame_gap = 0;
    engine::Ref<engine::SceneObject> Enemy_Starship;
    float target_distance_min = 9999.0f;

    void on_start() override;
    void on_frame() override;
    void on_trigger_begin(engine::SceneObject& other) override;
    void on_trigger_end(engine::SceneObject& other) override;
    void dump_fields(engine::Json& out) const override;

private:
    void Gravity_Acceleration();
    void Destroy_On_Contact(engine::SceneObject& other);
    // What a shot does to what it met, by what that is.
    void Collect_Power_Up(engine::SceneObject& power_up);
    void Hit_Planet();
    void Hit_Ship(engine::SceneObject& ship);
    void Hit_Other(engine::SceneObject& other);
    void Explode();
    engine::RigidBody* body();

    engine::Ref<AppManager> App_Manager;
    engine::Ref<GameObjectsAllocator> Game_Objects_Allocator;
};

/// One trace dot: removes itself `Lifetime` seconds of game clock after it starts.
class GO_Trace final : public engine::ComponentOf<GO_Trace> {
public:
    float Lifetime = 4.0f;
    void on_start() override;
    void dump_fields(engine::Json& out) const override;
};

/// Removes its object `Lifetime` seconds of game clock after it starts (explosions).
class DestroyInTime final : public engine::ComponentOf<DestroyInTime> {
public:
    float Lifetime = 1.0f;
    void on_start() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
