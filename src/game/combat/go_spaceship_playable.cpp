/*
 * Turns a person's pointer and keys into an aim, and the aim into shots. On the ship's own turn,
 * each unpaused frame reads the pointer first, then the keys, and then fires on a pointer release
 * or fire key once both cool-downs are over. Either way of aiming ends in Point_Along, which turns
 * the ship and stores the muzzle position and shot velocity. Fire only uses those stored values,
 * so the aim has to be settled before it is called.
 */
#include "game/combat/go_spaceship_playable.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/aim_keys.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/layout/pick_ray.hpp"

namespace game {

namespace {

engine::Json vec_json(engine::vec3 v) { return engine::Json::array({v.x, v.y, v.z}); }

/// The angle in degrees (0 to 180) between two directions.
float angle_between(engine::vec3 a, engine::vec3 b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A zero vector has no direction; 0 gives Update_Position a valid heading when the pointer is
    // on the ship's centre.
    if (la == 0.0f || lb == 0.0f) return 0.0f;
    const float cosine = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace

void GO_Spaceship_Playable::on_start() {
    object().set_tag(tags::player_ship(Player));
    engine::Scene& s = scene();
    if (engine::SceneObject* app = s.find_by_name(names::app_manager)) {
        Game_Objects_Allocator = app->find<GameObjectsAllocator>();
        App_Manager = app->find<AppManager>();
    }
    if (engine::SceneObject* gm = s.find_by_name(names::game_manager)) Game_Manager = gm->find<GameManager>();
    Firing_Arc = object().find_child("Firing Arc");
    if (engine::SceneObject* muzzle = object().find_child("Shot_Spawn")) Firing_Position = muzzle->position();
}

void GO_Spaceship_Playable::on_frame() {
    GameManager* gm = Game_Manager.get();
    // While paused, the aura keeps whatever state it had.
    if (gm == nullptr || gm->Paused) return;

    engine::SceneObject* aura = object().find_child("Aura");
    if (Player != gm->Player_Turn) {
        if (aura != nullptr) aura->set_active(false);
        return;
    }
    if (aura != nullptr) aura->set_active(true);
    Update_Position();
    const bool fire_key = follow_keys();

    const float now = services().clock.time();
    if ((services().input.pointer_released() || fire_key) && now > Next_Fire_Time && now > gm->Next_Fire_Time) {
        // The cool-downs were tested once for the pair, so both shots leave in this frame. Only
        // the second may pass the turn. Their offsets add up on the muzzle, which ends where it
        // began.
        if (Double_Bullet >= 1) {
            Fire(-1.0f, false);
            Fire(1.0f, true);
            Double_Bullet -= 1;
        } else {
            Fire(0.0f, true);
        }
    }
}

void GO_Spaceship_Playable::Update_Position() {
    const engine::Input& input = services().input;
    if (!input.pointer_held()) {
        // Letting go arms the next press to start a new drag from its own reference point.
        First_Position = true;
        return;
    }

    const auto hit = cast_pick_ray(scene(), input.pointer_position());
    if (!hit) return;

    engine::vec3 p = hit->point;
    p.y = 0.0f;
    if (First_Position) {
        First_Position = false;
        // Strength is measured from where the drag began, so pressing far from the ship does not
        // make it jump.
        Orginal_Scale = Scale;
        Original_Position = p;
    }

    auto* body = object().find<engine::RigidBody>();
    const engine::vec3 ship = body != nullptr ? body->position() : object().position();
    const engine::vec3 d(p.x - ship.x, 0.0f, p.z - ship.z);

    // The angle alone is 0 to 180; the side in z gives it a sign, so a pointer on the smaller-z
    // side has a negative heading.
    const float sign = p.z - ship.z >= 0.0f ? 1.0f : -1.0f;
    const float heading = angle_between(engine::vec3(1.0f, 0.0f, 0.0f), d) * sign;

    const float d0 = glm::length(Original_Position - ship);
    const float d1 = glm::length(p - ship);
    // The fives cancel out, leaving one unit of strength per 4.5 units of drag: from strength 2,
    // pulling the pointer from distance 10 to 19 gives 4.
    Scale = std::clamp(Orginal_Scale + (((d1 - 5.0f) / 3.0f) - ((d0 - 5.0f) / 3.0f)) / 1.5f, 0.0f, maxFireStrength);

    const float length = glm::length(d);
    // A pointer right on the ship's centre gives no direction: the shot then starts at rest.
    Point_Along(heading, length > 0.0f ? d / length : engine::vec3(0.0f));
    aimed_by_keys = false;
}

bool GO_Spaceship_Playable::follow_keys() {
    const AimKeys keys = read_aim_keys(services().input);
    if (!keys.any()) return false;
    aimed_by_keys = true;
    // A fire key alone keeps the current aim untouched.
    if (keys.turn == 0.0f && keys.strength == 0.0f) return keys.fire;
    if (!m_heading_known) {
        // Before any aim the ship faces across the field, towards the other side.
        const auto* body = object().find<engine::RigidBody>();
        const float x = body != nullptr ? body->position().x : object().position().x;
        m_heading = x <= 0.0f ? 0.0f : 180.0f;
    }
    float heading = m_heading + keys.turn;
    // Keeps the heading above -180 and up to 180: 179 plus 2 is 181 and becomes -179. One
    // correction is enough, as a frame's keys turn by 4 degrees at most.
    if (heading > 180.0f) heading -= 360.0f;
    if (heading <= -180.0f) heading += 360.0f;
    aim(heading, Scale + keys.strength);
    return keys.fire;
}

void GO_Spaceship_Playable::aim(float heading, float strength) {
    Scale = std::clamp(strength, 0.0f, maxFireStrength);
    const float h = glm::radians(heading);
    Point_Along(heading, engine::vec3(std::cos(h), 0.0f, std::sin(h)));
}

void GO_Spaceship_Playable::Point_Along(float heading, engine::vec3 unit) {
    m_heading = heading;
    m_heading_known = true;
    // The arc's offset grows with strength from -4.9 at 0 through -7.8 at 2 to -10.7 at 4, and
    // stays there for anything stronger.
    const float gauge = std::clamp(-(4.9f + 1.45f * Scale), -10.7f, -4.9f);

    auto* body = object().find<engine::RigidBody>();
    const engine::vec3 turn(90.0f, -90.0f, heading);
    if (body != nullptr) body->set_euler(turn);
    else object().set_euler(turn);

    if (engine::SceneObject* arc = Firing_Arc.get()) {
        const engine::vec3 own = arc->local_scale();
        arc->set_local_scale(engine::vec3(own.x, Scale, own.z));
        arc->set_local_position(engine::vec3(0.0f, gauge, 0.0f));
        arc->set_local_euler(engine::vec3(0.0f));
    }
    if (engine::SceneObject* muzzle = object().find_child("Shot_Spawn")) {
        // Puts the muzzle back on the centre line, dropping any sideways offset from Fire. It
        // follows the turn because the position read next is in world space.
        muzzle->set_local_position(engine::vec3(0.0f, -6.0f, 0.0f));
        Firing_Position = muzzle->position();
    }
    // Strength 4 gives a speed of 20; a zero `unit` gives a shot at rest.
    Firing_Speed = unit * Scale * 5.0f;
}

void GO_Spaceship_Playable::Fire(float Firing_Position_Mod, bool Change_Turn) {
    engine::Scene& s = scene();
    const float now = services().clock.time();
    GameManager* gm = Game_Manager.get();

    if (Firing_Position_Mod != 0.0f)
        if (engine::SceneObject* muzzle = object().find_child("Shot_Spawn")) {
            engine::vec3 local = muzzle->local_position();
            local.x += Firing_Position_Mod;
            muzzle->set_local_position(local);
            Firing_Position = muzzle->position();
        }

    // This cool-down is shared through the battle controller, so it briefly holds back the other
    // ship as well.
    if (gm != nullptr) gm->Next_Fire_Time = now + 0.1f;

    if (Ammunition_Type) {
        engine::SceneObject& shot = s.instantiate(Ammunition_Type, Firing_Position, engine::vec3(0.0f));
        auto& plasma = shot.add<GO_Bullet_Plasma>();
        // Each shot uses up one, so a double shot spends two.
        if (No_Trace >= 1) {
            plasma.Leave_Trace = false;
            No_Trace -= 1;
        }
        plasma.Speed = Firing_Speed;
        plasma.Shooting_Player = Player;
        if (GameObjectsAllocator* catalogue = Game_Objects_Allocator.get()) {
            const auto& traces = catalogue->traces(Safe_Colours, Player);
            // With a colour number outside the list the trace stays empty, and the shot then
            // leaves no dots.
            if (Color_Number >= 0 && static_cast<std::size_t>(Color_Number) < traces.size())
                plasma.Bullet_Trace = traces[static_cast<std::size_t>(Color_Number)];
        }
    }

    // Firing_Rate is the number of seconds between shots, so a larger value fires more slowly.
    Next_Fire_Time = now + Firing_Rate;
    if (gm != nullptr) {
        const std::int32_t index = Player - 1;
        if (index == 0 || index == 1) (*gm->Fired_Shots)[static_cast<std::size_t>(index)] += 1;
        AppManager* app = App_Manager.get();
        // Comes last, after the shot has been created and counted for this player. With any other
        // Actual_Level, Fire leaves the turn alone.
        if (Change_Turn && app != nullptr && app->Actual_Level == -2) gm->Change_Turn();
    }
}

// A negative gap stands for the full Firing_Rate; 0 makes the ship ready as soon as the clock
// moves on.
void GO_Spaceship_Playable::Set_Next_Fire_Time(float Time_Gap) {
    if (Time_Gap < 0.0f) Time_Gap = Firing_Rate;
    Next_Fire_Time = services().clock.time() + Time_Gap;
}

// The heading is not written itself; it shows only through the direction of Firing_Speed, which is
// zero at strength 0.
void GO_Spaceship_Playable::dump_fields(engine::Json& out) const {
    out["Player"] = Player;
    out["Color_Number"] = Color_Number;
    out["Firing_Rate"] = Firing_Rate;
    out["Double_Bullet"] = Double_Bullet;
    out["No_Trace"] = No_Trace;
    out["rotation_speed"] = rotation_speed;
    out["tilt"] = tilt;
    out["maxFireStrength"] = maxFireStrength;
    out["aimed_by_keys"] = aimed_by_keys;
    out["Next_Fire_Time"] = Next_Fire_Time;
    out["Firing_Speed"] = vec_json(Firing_Speed);
    out["Firing_Position"] = vec_json(Firing_Position);
    out["First_Position"] = First_Position;
    out["Scale"] = Scale;
    out["Orginal_Scale"] = Orginal_Scale;
    out["Original_Position"] = vec_json(Original_Position);
}

}  // namespace game
