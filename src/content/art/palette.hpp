#pragma once

#include <array>
#include <string_view>

#include "engine/core/color.hpp"

namespace content::art {

/// Number of ship colours; every ship class offers all of them, in this order.
inline constexpr int ship_color_count = 6;

/// The colour number the computer's shots and traces use. Colour 4 of the palette is the
/// computer's ember red: a player who picks it flies an ember ship whose shots and trace dots
/// are the computer's, which the game allows; every other colour stays clearly apart from it.
inline constexpr int computer_color_number = 4;

/// The ship colours as "#RRGGBB" texts, indexed by colour number. Bright and saturated so
/// that ships, shots and traces stand out on the dark field.
inline constexpr std::array<std::string_view, ship_color_count> ship_color_texts{
    "#3FC8FF",  // 0 azure
    "#FFC93C",  // 1 amber
    "#7DF25C",  // 2 lime
    "#B38CFF",  // 3 lavender
    "#FF4A3D",  // 4 ember, the computer's
    "#FF6FD8",  // 5 orchid
};

/// A ship colour by number (wrapped into range).
engine::Color ship_color(int color_number);

/// The colour's text, "#RRGGBB".
std::string_view ship_color_text(int color_number);

/// `c` moved towards white by `amount` (0 to 1), alpha kept.
engine::Color lighten(engine::Color c, float amount);

/// `c` with its red, green and blue multiplied by `k`, alpha kept.
engine::Color scaled(engine::Color c, float k);

/// The computer's hull: a deep crimson that no player colour uses.
inline constexpr std::string_view enemy_hull_text = "#8A1E2C";

/// Reads a "#RRGGBB" constant of this palette (asserts that it is one).
engine::Color palette_color(std::string_view text);

}  // namespace content::art
