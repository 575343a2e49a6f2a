#pragma once

#include "engine/render/texture.hpp"

namespace content::art {

// Small textures for glowing effects and the interface. Glow textures are white on black with
// matching alpha, so that additive materials take their colour from the material and UI
// images from their tint.

/// A round glow: a hot core and a soft halo (shot halos, explosion light).
engine::TexturePtr glow_sprite(int size);
/// Player 1's trace dot: a small bright disc with a soft rim.
engine::TexturePtr dot_sprite(int size);
/// Player 2's trace dot: a hollow ring, dark in the middle, so that it never reads as a disc.
engine::TexturePtr ring_sprite(int size);
/// The computer's trace dot: a hollow diamond round a bright centre, unlike either player's.
engine::TexturePtr diamond_sprite(int size);
/// An engine flame: bright at u = 0 (the nozzle), fading towards u = 1, soft across v.
engine::TexturePtr flame_sprite(int length, int width);
/// The turn aura: u runs round the ring (dashes), v across it (a soft band).
engine::TexturePtr aura_band(int length, int width);
/// The strength gauge: v = 0 is its far end (brightest), v = 1 the end nearest the ship;
/// chevrons point to the far end.
engine::TexturePtr gauge_strip(int width, int length);
/// One life: a small ship, pale with a soft outline glow, tinted by the image; it points down
/// the image so that the icon's turn of −221 degrees shows it climbing to the upper right.
engine::TexturePtr life_icon(int width, int height);
/// The mission lock: a dark veil with rounded corners and a padlock in the middle.
engine::TexturePtr lock_overlay(int size);
/// How bright a tinted button's face and a tinted panel window are, at most (0 to 1 of the
/// tint): dark enough that light text over them reads at 4.5:1 or better in any tint.
inline constexpr float tinted_face_level = 0.4f;
inline constexpr float tinted_window_level = 70.0f / 255.0f;
/// A panel button's plate: a bright rim round a dark face, made to be tinted with a colour.
engine::TexturePtr color_button(int width, int height);
/// A panel window's plate: flat and dark, slightly blue, nearly opaque, made to be tinted.
engine::TexturePtr window_plate();
/// A plain white texture, for materials that need a texture but no pattern.
engine::TexturePtr white_texture();

}  // namespace content::art
