#include "game/combat/go_bullet_plasma.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"
#include "game/battle/power_up_message.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace game {

namespace {

/// The part of the field every window shape shows, with a margin.
constexpr float shown_half_width = 47.0f;
constexpr float shown_near_z = -5.0f;
constexpr float shown_far_z = 45.0f;
constexpr float exit_mark_scale = 2.2f;

/// Marks where a shot left the field with a large dot of its trace, drawn back to the edge of
/// what the camera shows, so that the next shot can be corrected by it.
void mark_exit(engine::Scene& s, const engine::ObjectTemplate& trace, engine::vec3 at) {
    const engine::vec3 shown(std::clamp(at.x, -shown_half_width, shown_half_width), at.y,
                             std::clamp(at.z, shown_near_z, shown_far_z));
    engine::SceneObject& mark = s.instantiate(trace, shown, engine::vec3(0.0f));
    mark.set_name("Exit_Mark");
    mark.set_tag("Trace");
    mark.set_local_scale(engine::vec3(exit_mark_scale));
}

}  // namespace

namespace {

engine::Json vec_json(engine::vec3 v) { return engine::Json::array({v.x, v.y, v.z}); }

/// An explosion for a player who asked for reduced motion: no flash, and sparks that stay close
/// to the hit instead of bursting across the field. Its objects stay as they are, so that a
/// replay plays the same with the setting on or off.
void calm(engine::SceneObject& explosion) {
    auto calm_burst = [](engine::SceneObject& o) {
        if (auto* burst = o.find<engine::ParticleBurst>()) {
            burst->flash = false;
            burst->speed *= calm_speed_share;
            burst->size = std::min(burst->size, calm_spark_size);
        }
    };
    calm_burst(explosion);
    for (engine::SceneObject* child : explosion.children()) calm_burst(*child);
}

}  // namespace

void GO_Bullet_Plasma::on_start() {
    object().set_tag(tags::shot);
    if (auto* body = object().find<engine::RigidBody>()) body->angular_velocity = engine::vec3(0.0f, 10.0f, 0.0f);

    engine::Scene& s = scene();
    if (engine::SceneObject* app = s.find_by_name(names::app_manager)) {
        App_Manager = app->find<AppManager>();
        Game_Objects_Allocator = app->find<GameObjectsAllocator>();
    }
    if (engine::SceneObject* gm = s.find_by_name(names::game_manager)) Game_Manager = gm->find<GameManager>();

    if (AI_Active) {
        std::int32_t shooter = 2;
        if (engine::SceneObject* ship = Shooting_Player_GO.get())
            if (auto* ai = ship->find<GO_Spaceship_AI>()) shooter = ai->Player;
        const int target = shooter == 2 ? 1 : 2;
        Enemy_Starship = s.find_by_tag(tags::player_ship(target));
    }
}

void GO_Bullet_Plasma::on_frame() {
    if (GameManager* gm = Game_Manager.get(); gm != nullptr && gm->Paused) return;

    engine::RigidBody* body = this->body();
    Gravity_Acceleration();
    if (body != nullptr) body->velocity = Speed;

    // The counter counts frames: a dot in the first frame of flight, then one every
    // Trace_Spawn_Rate frames. The comparison is exact on purpose, so a fractional rate gives
    // only the first dot.
    if (Next_Trace_Spawn_Time == 0.0f && Leave_Trace && Bullet_Trace) {
        engine::vec3 at = body != nullptr ? body->position() : object().position();
        engine::SceneObject& dot = scene().instantiate(Bullet_Trace, at, engine::vec3(0.0f));
        dot.set_tag(tags::trace_dot);
        Next_Trace_Spawn_Time -= Trace_Spawn_Rate;
    }
    Next_Trace_Spawn_Time += 1.0f;

    if (AI_Active) {
        engine::SceneObject* shooter = Shooting_Player_GO.get();
        engine::SceneObject* target = Enemy_Starship.get();
        GO_Spaceship_AI* ai = shooter != nullptr ? shooter->find<GO_Spaceship_AI>() : nullptr;
        if (ai != nullptr && target != nullptr) {
            float distance = glm::length(object().position() - target->position());
            if (distance < ai->Best_Shot[2]) {
                ai->Best_Shot[0] = Shooting_Conf[0];
                ai->Best_Shot[1] = Shooting_Conf[1];
                ai->Best_Shot[2] = distance;
            }
        }
    }
}

engine::RigidBody* GO_Bullet_Plasma::body() {
    const engine::SceneObject& self = object();
    if (!m_body.known || m_body.changes != self.component_changes()) {
        m_body.body = self.find<engine::RigidBody>();
        m_body.changes = self.component_changes();
        m_body.known = true;
    }
    return m_body.body;
}

void GO_Bullet_Plasma::Gravity_Acceleration() {
    const engine::vec3 here = object().position();
    // Every shot does this every frame: the planets are walked in the scene's index, with no
    // list made for them.
    scene().for_each_with_tag(GO_Obstacle_Planet::tag, [&](const engine::SceneObject& planet) {
        const auto* obstacle = planet.find<GO_Obstacle_Planet>();
        if (obstacle == nullptr) return;
        const engine::vec3 d = planet.position() - here;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // A shot exactly on a planet's centre has no direction to fall in; it is inside the
        // planet's volume anyway and ends this frame.
        if (length == 0.0f) return;
        const engine::vec3 n = d / length;
        const float gp = obstacle->Gravity;
        const float gs = Gravity;
        const float m2 = length * length;
        // Kept in this order, in 32-bit floats: the bend of every path depends on it.
        Speed.x = Speed.x + ((n.x * gp) * gs) / m2;
        Speed.y = Speed.y + ((n.y * gp) * gs) / m2;
        Speed.z = Speed.z + ((n.z * gp) * gs) / m2;
    });
}

void GO_Bullet_Plasma::on_trigger_begin(engine::SceneObject& other) {
    if (other.tag() != tags::boundary) Destroy_On_Contact(other);
}

void GO_Bullet_Plasma::on_trigger_end(engine::SceneObject& other) {
    // Leaving the field is no hit: no explosion, no sound, no change of lives or turn.
    if (other.tag() != tags::boundary) return;
    if (Leave_Trace && Bullet_Trace) mark_exit(scene(), Bullet_Trace, object().position());
    scene().destroy(object());
}

void GO_Bullet_Plasma::Destroy_On_Contact(engine::SceneObject& other) {
    // Destruction waits for the end of the frame, so the rest of this still runs and a second
    // contact of this step is resolved like the first.
    scene().destroy(object());

    const std::string& tag = other.tag();
    if (tag == tags::power_up) Collect_Power_Up(other);
    else if (tag == GO_Obstacle_Planet::tag) Hit_Planet();
    else if (tag.find("Spaceship") != std::string::npos) Hit_Ship(other);
    else Hit_Other(other);
}

void GO_Bullet_Plasma::Explode() {
    GameObjectsAllocator* catalogue = Game_Objects_Allocator.get();
    if (catalogue == nullptr || !catalogue->Explosion) return;
    engine::SceneObject& explosion = scene().instantiate(catalogue->Explosion, object().position(), object().rotation());
    const AppManager* app = App_Manager.get();
    if (app != nullptr && app->preferences.values.Reduced_Motion) calm(explosion);
}

void GO_Bullet_Plasma::Collect_Power_Up(engine::SceneObject& power_up) {
    engine::Scene& s = scene();
    GameManager* gm = Game_Manager.get();
    engine::SceneObject* ship_1 = s.find_by_tag(tags::player_ship(1));
    engine::SceneObject* ship_2 = s.find_by_tag(tags::player_ship(2));
    auto* playable_1 = ship_1 != nullptr ? ship_1->find<GO_Spaceship_Playable>() : nullptr;
    auto* playable_2 = ship_2 != nullptr ? ship_2->find<GO_Spaceship_Playable>() : nullptr;
    const std::string& name = power_up.name();
    announce_power_up(s, name, Shooting_Player);
    if (name == "health") {
        if (gm != nullptr) {
            if (Shooting_Player == 2) (*gm->Lives_Remaing)[1] += 1;
            else if (Shooting_Player == 1) (*gm->Lives_Remaing)[0] += 1;
        }
        s.destroy(power_up);
        if (gm != nullptr) gm->Update_Scoring();
    } else if (name == "Bullet") {
        // The shooter's own ship gets three double shots.
        if (Shooting_Player == 2 && playable_2 != nullptr) playable_2->Double_Bullet += 3;
        else if (Shooting_Player == 1 && playable_1 != nullptr) playable_1->Double_Bullet += 3;
        s.destroy(power_up);
    } else if (name == "NoTrace") {
        // The opponent's next three shots leave no trace.
        if (Shooting_Player == 2 && playable_1 != nullptr) playable_1->No_Trace += 3;
        else if (Shooting_Player == 1 && playable_2 != nullptr) playable_2->No_Trace += 3;
        s.destroy(power_up);
    }
}

void GO_Bullet_Plasma::Hit_Planet() {
    Explode();
    if (AppManager* app = App_Manager.get()) app->Play_Explosion_Planet();
}

void GO_Bullet_Plasma::Hit_Ship(engine::SceneObject& ship) {
    Explode();
    services().device->vibrate();
    if (AppManager* app = App_Manager.get()) app->Play_Explosion_Ship();
    scene().destroy(ship);
    GameManager* gm = Game_Manager.get();
    if (gm == nullptr) return;
    if (auto* playable = ship.find<GO_Spaceship_Playable>()) {
        const std::int32_t index = playable->Player - 1;
        if (index == 0 || index == 1) (*gm->Lives_Remaing)[static_cast<std::size_t>(index)] -= 1;
    }
    if (ship.find<GO_Spaceship_AI>() != nullptr) (*gm->Lives_Remaing)[1] -= 1;
    if (!gm->Paused) gm->Update_End_Game_Menu(ship);
    gm->Update_Scoring();
}

// Anything else, another shot for one: both go with a small explosion.
void GO_Bullet_Plasma::Hit_Other(engine::SceneObject& other) {
    Explode();
    if (AppManager* app = App_Manager.get()) app->Play_Explosion_Planet();
    scene().destroy(other);
}

void GO_Bullet_Plasma::dump_fields(engine::Json& out) const {
    out["Leave_Trace"] = Leave_Trace;
    out["Shooting_Player"] = Shooting_Player;
    out["Trace_Spawn_Rate"] = Trace_Spawn_Rate;
    out["Speed"] = vec_json(Speed);
    out["Gravity"] = Gravity;
    out["Shooting_Conf"] = engine::Json::array({Shooting_Conf[0], Shooting_Conf[1]});
    out["AI_Active"] = AI_Active;
    out["movement_speed"] = movement_speed;
    out["rotation_speed"] = rotation_speed;
    out["frame_gap"] = frame_gap;
    out["Next_Trace_Spawn_Time"] = Next_Trace_Spawn_Time;
    out["target_distance_min"] = target_distance_min;
}

void GO_Trace::on_start() { scene().destroy_after(object(), Lifetime); }

void GO_Trace::dump_fields(engine::Json& out) const { out["Lifetime"] = Lifetime; }

void DestroyInTime::on_start() { scene().destroy_after(object(), Lifetime); }

void DestroyInTime::dump_fields(engine::Json& out) const { out["Lifetime"] = Lifetime; }

}  // namespace game
