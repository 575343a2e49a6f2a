/*
 * Steers and fires the computer's ship. Each unpaused frame runs the strategies of the level in
 * order, and all of them shoot through Fire, which pushes Next_Fire_Time ahead so that a later
 * strategy cannot fire in the same frame. Shots in flight write their heading, force and distance
 * back into Best_Shot when they pass closer to the target than any before. After every four
 * planned shots, ComputeFutureFirings scatters the next four around that record.
 */
#include "game/combat/go_spaceship_ai.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/combat/ai_levels.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_bullet_plasma.hpp"

namespace game {
namespace {

constexpr float max_defensive_turn = 0.1f;  // radians per frame

// `from` turned towards `to` by at most `max_radians`, keeping the length of `from`.
engine::vec3 rotate_towards(engine::vec3 from, engine::vec3 to, float max_radians) {
    float length = glm::length(from);
    if (length <= 0.0f || glm::length(to) <= 0.0f) return from;
    engine::vec3 a = from / length;
    engine::vec3 b = glm::normalize(to);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    float angle = std::acos(glm::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= max_radians) return b * length;
    engine::vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) axis = engine::vec3(0, 1, 0);  // opposite: turn about the vertical
    engine::quat turn = glm::angleAxis(max_radians, glm::normalize(axis));
    return turn * a * length;
}

// A zero vector gives 0, which reads as perfectly aimed; AI_Defensive_Shot never passes a zero
// `r`, since the shot must lie at a smaller x.
float angle_degrees(engine::vec3 a, engine::vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

// The rotation that makes local +z face `forward` with the world's up kept up.
engine::quat look_rotation(engine::vec3 forward) {
    engine::vec3 z = glm::normalize(forward);
    engine::vec3 x = glm::cross(engine::vec3(0, 1, 0), z);
    // A vertical `forward` leaves no sideways axis to build on, so the result is no rotation at
    // all.
    if (glm::length(x) < 1e-6f) return engine::quat(1, 0, 0, 0);
    x = glm::normalize(x);
    engine::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

void GO_Spaceship_AI::on_start() {
    object().set_tag(tags::computer_ship);
    engine::SceneObject* app = scene().find_by_name(names::app_manager);
    if (app != nullptr) Game_Objects_Allocator = app->find<GameObjectsAllocator>();
    if (engine::SceneObject* manager = scene().find_by_name(names::game_manager)) Game_Manager = manager->find<GameManager>();
    if (engine::SceneObject* muzzle = object().find_child("Shot_Spawn")) Firing_Position = muzzle->position();
    if (app != nullptr) App_Manager = app->find<AppManager>();
    AppManager* app_manager = App_Manager.get();
    // The chosen level counts only while Actual_Level is negative; otherwise the ship stays at
    // level 0 and never fires.
    AI_Level = app_manager != nullptr && app_manager->Actual_Level < 0 ? app_manager->AI_Level : 0;

    engine::Random& random = services().random;
    // The first four plans take one 30 degree band each, from 300-330 down to 210-240, so the
    // opening batch samples the whole arc from 210 to 330.
    const float lows[4] = {300.0f, 270.0f, 240.0f, 210.0f};
    for (int i = 0; i < 4; ++i) {
        Future_Firings[i][0] = random.range(lows[i], lows[i] + 30.0f);
        Future_Firings[i][1] = 8.0f;
    }
    // The distance starts far too large, so that the first shot to come nearer replaces this
    // placeholder heading and force.
    Best_Shot[0] = 270.0f;
    Best_Shot[1] = 1.0f;
    Best_Shot[2] = 9999.0f;
}

void GO_Spaceship_AI::on_frame() {
    GameManager* manager = Game_Manager.get();
    if (manager == nullptr || manager->Paused) return;
    const AiStrategies plan = ai_strategies(AI_Level);
    if (plan.defensive) AI_Defensive_Shot();
    if (plan.random) AI_Random_Shot();
    if (plan.aimed) AI_Aim_Shot();
}

float GO_Spaceship_AI::heading() const { return object().euler().y; }

bool GO_Spaceship_AI::may_fire() const {
    const GameManager* manager = Game_Manager.get();
    float now = services().clock.time();
    return manager != nullptr && !manager->Paused && now > manager->Next_Fire_Time;
}

void GO_Spaceship_AI::AI_Random_Shot() {
    RandomMove();
    if (services().clock.time() > Next_Fire_Time && may_fire()) Fire(-1.0f);
}

void GO_Spaceship_AI::RandomMove() {
    services().log.debug("Move");
    services().log.debug(std::to_string(heading()));
    engine::RigidBody* body = object().find<engine::RigidBody>();
    if (body == nullptr) return;
    engine::Random& random = services().random;
    const float now = services().clock.time();
    const float y = heading();
    if (y > 350.0f) {
        body->angular_velocity = engine::vec3(0.0f, random.range(-0.1f, -0.2f), 0.0f);
        // Renewed each frame outside 190 to 350 degrees, so the correcting turn carries on for
        // five seconds after the ship is back inside.
        change_direction_time = 5.0f;
        last_movement = now;
    } else if (y < 190.0f) {
        body->angular_velocity = engine::vec3(0.0f, random.range(0.1f, 0.2f), 0.0f);
        change_direction_time = 5.0f;
        last_movement = now;
    } else if (now > last_movement + change_direction_time) {
        body->angular_velocity = engine::vec3(0.0f, random.range(-0.2f, 0.2f), 0.0f);
        change_direction_time = static_cast<float>(random.range(0, 5));
        last_movement = now;
    }
}

void GO_Spaceship_AI::AI_Aim_Shot() {
    const float* plan = Future_Firings[Current_Fire];
    const bool reached = MoveTo(plan[0]);
    const float now = services().clock.time();
    // A shot at time 10 allows the next after 13 if the heading is reached, and after 16 even if
    // it is not; both also need the shared cool-down to be over.
    const bool leaves = (reached && now > Next_Fire_Time && may_fire()) || (now > Max_Wait_Fire_Time && may_fire());
    if (!leaves) return;
    Fire(plan[1]);
    // The fourth shot has only just left, so its pass can influence a later batch but not the one
    // computed here.
    if (++Current_Fire == 4) {
        Current_Fire = 0;
        ComputeFutureFirings();
    }
}

bool GO_Spaceship_AI::MoveTo(float Direction) {
    const float y = heading();
    const float s = speed;
    // Within one step the heading snaps to the goal instead of swinging around it: with a step of
    // 0.4, 269.7 becomes 270 and counts as reached, while 265 becomes 265.4.
    bool reached = std::abs(Direction - y) < s;
    // Headings compare as plain numbers: the ship turns the way the difference says, never
    // across 0/360.
    float target = reached ? Direction : (y <= Direction ? y + s : y - s);
    object().set_euler(engine::vec3(0.0f, target, 0.0f));
    return reached;
}

void GO_Spaceship_AI::ComputeFutureFirings() {
    engine::Random& random = services().random;
    const float b0 = Best_Shot[0];
    const float b1 = Best_Shot[1];
    const float c = Cool_Down_Factor;
    // These plans use the scatter factor as it stood on entry; the changes below take effect with
    // the next batch.
    for (auto& plan : Future_Firings) {
        plan[0] = b0 + random.range(-std::min(10.0f * c, b0 + 185.0f), std::min(10.0f * c, 355.0f - b0));
        // The limits keep the force between 0 and 10: a best force of 9 with factor 1 is varied by
        // -2 to +1, giving 7 to 10.
        plan[1] = b1 + random.range(-std::min(2.0f * c, b1), std::min(2.0f * c, 10.0f - b1));
    }

    // The gain is relative: from 20 to 18 is 0.1 and counts, from 20 to 19.5 is 0.025 and does
    // not. The old distance is kept when a batch falls short, so small gains add up until they
    // pass 0.05.
    const float r = (Last_Iteration_Distance - Best_Shot[2]) / Last_Iteration_Distance;
    if (r > 0.05f) {
        Shots_With_No_Improvement = 0;
        Last_Iteration_Distance = Best_Shot[2];
        Cool_Down_Factor = std::min(0.8f * c, 1.0f);
        return;
    }
    // A batch without a clear improvement counts, so that a long stall widens the scatter and
    // at last forgets the best shot.
    ++Shots_With_No_Improvement;
    // Tested before the milder case, which would also match. Heading and force stay as the centre
    // of the search until a shot passes closer than 99.
    if (Shots_With_No_Improvement >= 21) {
        Best_Shot[2] = 99.0f;
        Cool_Down_Factor = std::max(1.5f, c);
        Shots_With_No_Improvement = 0;
    } else if (Shots_With_No_Improvement >= 8 && Best_Shot[2] > 8.0f) {
        // From the 8th to the 20th stalled batch the scatter grows by half each time (1, 1.5,
        // 2.25), unless the best pass is already within 8 units.
        Cool_Down_Factor = 1.5f * c;
    } else {
        Cool_Down_Factor = std::min(0.8f * c, 1.0f);
    }
}

void GO_Spaceship_AI::Fire(float force) {
    engine::SceneObject* muzzle = object().find_child("Shot_Spawn");
    if (muzzle != nullptr) Firing_Position = muzzle->position();
    engine::vec3 direction = Firing_Position - object().position();
    engine::SceneObject& shot_object = scene().instantiate(Ammunition_Type, Firing_Position, engine::vec3(0.0f));
    GO_Bullet_Plasma& shot = shot_object.add<GO_Bullet_Plasma>();
    if (No_Trace >= 1) {
        shot.Leave_Trace = false;
        --No_Trace;
    }
    // A force of zero or less asks for a random one; the random and defensive shots pass -1 for
    // this.
    const float f = force > 0.0f ? force : services().random.range(0.0f, 10.0f);
    shot.Speed = glm::length(direction) > 0.0f ? glm::normalize(direction) * f : engine::vec3(0.0f);
    shot.Shooting_Player = Player;
    shot.Shooting_Player_GO = &object();
    // The shot copies this pair into Best_Shot, so it must hold what was really fired: the actual
    // heading, which can differ from the planned one after a timeout.
    shot.Shooting_Conf[0] = heading();
    shot.Shooting_Conf[1] = f;
    // Has to be set before the shot's on_start runs, which looks up the target only when this is
    // true.
    shot.AI_Active = true;
    if (const GameObjectsAllocator* catalogue = Game_Objects_Allocator.get())
        shot.Bullet_Trace = catalogue->computer_trace(Safe_Colours);
    const float now = services().clock.time();
    Next_Fire_Time = now + 3.0f;
    Max_Wait_Fire_Time = Next_Fire_Time + 3.0f;
    if (GameManager* manager = Game_Manager.get(); manager != nullptr && Player >= 1 && Player <= 2)
        (*manager->Fired_Shots)[static_cast<std::size_t>(Player - 1)] += 1;
}

void GO_Spaceship_AI::AI_Defensive_Shot() {
    const float now = services().clock.time();
    for (engine::SceneObject* shot : scene().find_all_by_tag(tags::shot)) {
        const GO_Bullet_Plasma* plasma = shot->find<GO_Bullet_Plasma>();
        if (plasma == nullptr || plasma->Shooting_Player != 1) continue;
        const engine::vec3 b = shot->position();
        const engine::vec3 a = object().position();
        const engine::vec3 r = b - a;
        const float distance = glm::length(r);
        // Only shots on the smaller-x side and nearer than 15 units are answered.
        if (!(b.x < a.x) || !(distance < 15.0f)) continue;
        const engine::vec3 v = rotate_towards(object().forward(), r, max_defensive_turn);
        // Close in, the ship holds its facing and only fires if already aimed.
        if (distance >= 5.0f) object().set_rotation(look_rotation(v));
        // Defence may fire two seconds early: after a shot at time 10 it is ready past 11 instead
        // of 13. The angle is taken from the turned direction, so 8 degrees off becomes about 2.3
        // and passes.
        if (now > Next_Fire_Time - 2.0f && angle_degrees(r, v) < 3.0f) Fire(-1.0f);
    }
}

// The timers of RandomMove are not written, so equal dumps can still hide different random turns.
void GO_Spaceship_AI::dump_fields(engine::Json& out) const {
    out["Player"] = Player;
    out["Color_Number"] = Color_Number;
    out["Firing_Rate"] = Firing_Rate;
    out["Double_Bullet"] = Double_Bullet;
    out["No_Trace"] = No_Trace;
    out["Best_Shot"] = engine::Json::array({Best_Shot[0], Best_Shot[1], Best_Shot[2]});
    out["Shots_With_No_Improvement"] = Shots_With_No_Improvement;
    out["AI_Level"] = AI_Level;
    out["Next_Fire_Time"] = Next_Fire_Time;
    out["Max_Wait_Fire_Time"] = Max_Wait_Fire_Time;
    out["Current_Fire"] = Current_Fire;
    out["Cool_Down_Factor"] = Cool_Down_Factor;
    out["Last_Iteration_Distance"] = Last_Iteration_Distance;
    engine::Json plans = engine::Json::array();
    for (const auto& plan : Future_Firings) plans.push_back(engine::Json::array({plan[0], plan[1]}));
    out["Future_Firings"] = plans;
    out["heading"] = heading();
}

}  // namespace game
