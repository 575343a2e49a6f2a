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

/// A person's ship: aims at the field point under the held pointer, sets the strength by
/// dragging away or back, and fires on release. The keys of read_aim_keys() turn it, set the
/// strength and fire as well; a heading and strength give the same shot either way.
class GO_Spaceship_Playable final : public engine::ComponentOf<GO_Spaceship_Playable> {
public:
    std::int32_t Player = 1;
    std::int32_t Color_Number = 0;
    engine::ObjectTemplate Ammunition_Type;
    float Firing_Rate = 0.5f;
    std::int32_t Double_Bullet = 0;
    std::int32_t No_Trace = 0;
    float rotation_speed = 0.0f;
    float tilt = 0.0f;
    float maxFireStrength = 6.0f;
    float Next_Fire_Time = 0.0f;
    /// Wears the colour-blind safe colours: its shots leave the safe traces.
    bool Safe_Colours = false;
    /// The last aim came from keys (or a controller's buttons) rather than a pointer.
    bool aimed_by_keys = false;

    void on_start() override;
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

    void Fire(float Firing_Position_Mod, bool Change_Turn);
    void Set_Next_Fire_Time(float Time_Gap);

    /// The strength as a share of the strongest shot, 0 to 1.
    float strength_share() const { return maxFireStrength > 0.0f ? Scale / maxFireStrength : 0.0f; }
    /// The heading aimed at last, degrees from the field's +x towards +z (−180 to 180).
    float aimed_heading() const { return m_heading; }
    /// Whether the held pointer is aiming the ship this frame.
    bool aiming() const { return !First_Position; }
    /// Whether the player is aiming now, by the held pointer or by the last keys pressed.
    bool aim_shown(bool pointer_held) const { return aimed_by_keys || (pointer_held && aiming()); }
    /// Aims as a held pointer would, without one: `heading` in degrees from +x towards +z,
    /// `strength` clamped to 0..maxFireStrength. The next Fire() shoots along it.
    void aim(float heading, float strength);

private:
    void Update_Position();
    /// Turns the ship, its gauge and its muzzle to `heading` at the current Scale, and sets the
    /// speed the next shot leaves with along `unit`.
    void Point_Along(float heading, engine::vec3 unit);
    /// The aim keys of this frame; true when they ask to fire.
    bool follow_keys();

    engine::vec3 Firing_Speed{0.0f};
    engine::vec3 Firing_Position{0.0f};
    engine::Ref<engine::SceneObject> Firing_Arc;
    engine::Ref<AppManager> App_Manager;
    engine::Ref<GameManager> Game_Manager;
    engine::Ref<GameObjectsAllocator> Game_Objects_Allocator;
    bool First_Position = true;
    float Scale = 0.0f;
    float Orginal_Scale = 0.0f;
    engine::vec3 Original_Position{1.0f, 0.0f, 0.0f};
    float m_heading = 0.0f;
    bool m_heading_known = false;  // false until the first aim: the ship faces the field
};

}  // namespace game
