#pragma once

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object_template.hpp"
#include "engine/scene/ref.hpp"

namespace game {

class AppManager;
class GameManager;
class GameObjectsAllocator;

/// The computer's ship: random, planned and defensive shots, combined by difficulty level.
class GO_Spaceship_AI final : public engine::ComponentOf<GO_Spaceship_AI> {
public:
    std::int32_t Player = 2;
    std::int32_t Color_Number = 4;
    engine::ObjectTemplate Ammunition_Type;
    /// Wears the colour-blind safe colours: its shots leave the computer's safe trace.
    bool Safe_Colours = false;
    float Firing_Rate = 3.0f;
    std::int32_t Double_Bullet = 0;
    std::int32_t No_Trace = 0;
    /// [0] heading in degrees, [1] force, [2] closest pass of any computer shot at the target.
    float Best_Shot[3] = {270.0f, 1.0f, 9999.0f};
    std::int32_t Shots_With_No_Improvement = 0;

    void on_start() override;
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    void AI_Random_Shot();
    void AI_Aim_Shot();
    void ComputeFutureFirings();

private:
    void AI_Defensive_Shot();
    void Fire(float force);
    bool MoveTo(float Direction);
    void RandomMove();
    /// The ship's heading: its Euler angle about the vertical, 0 to 360.
    float heading() const;
    /// Not paused and past the shared cool-down of the battle controller.
    bool may_fire() const;

    std::int32_t AI_Level = 0;
    engine::vec3 Firing_Speed{0.0f};
    engine::vec3 Firing_Position{0.0f};
    engine::Ref<engine::SceneObject> Firing_Arc;
    float Next_Fire_Time = 0.0f;
    float Max_Wait_Fire_Time = 0.0f;
    engine::Ref<AppManager> App_Manager;
    engine::Ref<GameManager> Game_Manager;
    engine::Ref<GameObjectsAllocator> Game_Objects_Allocator;
    float change_direction_time = 1.0f;
    float last_movement = 0.0f;
    float speed = 0.4f;
    float Future_Firings[4][2] = {};
    std::int32_t Current_Fire = 0;
    float Cool_Down_Factor = 1.0f;
    float Last_Iteration_Distance = 99999.0f;
};

}  // namespace game
