#pragma once

namespace engine {
class Input;
}

namespace game {

/// Turn of the aim per press, in degrees: a plain press and a fine one (with Shift).
inline constexpr float turn_step = 2.0f;
inline constexpr float fine_turn_step = 0.25f;
/// Change of the firing strength per press (the strength goes from 0 to the ship's maximum, 6).
inline constexpr float strength_step = 0.3f;
inline constexpr float fine_strength_step = 0.05f;

/// What this frame's keys ask of a ship's aim: the arrows or A / D turn it (left turns
/// anticlockwise, towards +z from +x), the arrows up / down or W / S change its strength, and
/// "shift+<key>" does the same in fine steps; Space or Return fires.
struct AimKeys {
    float turn = 0.0f;      // degrees, anticlockwise positive
    float strength = 0.0f;  // strength units
    bool fire = false;

    bool any() const { return turn != 0.0f || strength != 0.0f || fire; }
};

AimKeys read_aim_keys(const engine::Input& input);

}  // namespace game
