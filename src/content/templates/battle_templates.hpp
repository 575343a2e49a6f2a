#pragma once

#include <string>
#include <vector>

#include "content/art/art_library.hpp"
#include "engine/scene/object_template.hpp"

namespace content {

/// The gameplay values of the battle templates, in one place so that tests and the mission
/// check use the same numbers as the game.
namespace battle_tuning {
/// Reload of a person's ship after each shot, seconds of game clock.
inline constexpr float firing_rate = 0.6f;
/// Strongest shot: 5 × 8 = 40 field units per second, so a full-strength shot crosses the
/// 70 units between the ships in under two seconds, while a gentle one bends round a planet.
inline constexpr float max_fire_strength = 8.0f;
/// How long a trace dot stays, seconds of game clock: long enough to aim the next shot by it,
/// however long the player takes over it.
inline constexpr float trace_lifetime = 30.0f;
/// Radius of a shot's trigger volume; the two shots of a pair start one unit apart.
inline constexpr float shot_radius = 0.3f;
/// Radius of a ship's trigger volume; the muzzle sits 6 units from the centre.
inline constexpr float ship_radius = 2.5f;
/// Radius of a power-up's trigger volume when its art gives none.
inline constexpr float power_up_radius = 1.2f;
}  // namespace battle_tuning

/// A person's ship of one class and colour number: GO_Spaceship_Playable on a rigid body with a trigger volume,
/// and the children "Aura", "Firing Arc" and "Shot_Spawn". The model's nose is its local −y and
/// its top its local −z, so that Euler angles (90, −90, h) face heading h on the field.
engine::ObjectTemplate player_ship_template(int color_number, int ship_class, art::Colours colours);

/// The computer's ship: GO_Spaceship_AI on a rigid body with a trigger volume, nose along local
/// +z with the child "Shot_Spawn" in front of it, so that Euler (0, −90, 0) faces −x.
engine::ObjectTemplate computer_ship_template(const engine::ObjectTemplate& ammunition, art::Colours colours);

/// A shot of one colour's art: a rigid body and a small trigger volume; the firing ship attaches
/// GO_Bullet_Plasma.
engine::ObjectTemplate shot_template(const art::ColorArt& colour);

/// A trace dot of one colour's art and shape with GO_Trace, living `lifetime` seconds; no
/// collision volume.
engine::ObjectTemplate trace_template(const art::ColorArt& colour, float lifetime = battle_tuning::trace_lifetime,
                                      art::TraceShape shape = art::TraceShape::dot);
/// The trace dot of an ordinary colour number.
engine::ObjectTemplate trace_template(int color_number, float lifetime = battle_tuning::trace_lifetime,
                                      art::TraceShape shape = art::TraceShape::dot);

/// The explosion: a burst of sparks that removes itself with DestroyInTime.
engine::ObjectTemplate explosion_template();

/// What a battle shows only after its first frame, for the renderer to make ready before it
/// (RenderSettings::shown_later): an explosion, and the aim readout as it reads while the
/// player aims.
std::vector<engine::ObjectTemplate> shown_later_in_battle();

/// A power-up whose touched object is tagged "Power_Up" and named `name` ("health", "Bullet"
/// or "NoTrace").
engine::ObjectTemplate power_up_template(const std::string& name);

}  // namespace content
