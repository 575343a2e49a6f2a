#pragma once

#include <array>
#include <string_view>

#include "content/art/palette.hpp"

namespace content::art {

/// The ship colours with colour-blind safe colours on, by colour number. Two players always
/// fly neighbouring numbers (player 2 takes the next one), so each colour is chosen to stand
/// apart from its neighbours and from the computer's colour under protanopia, deuteranopia and
/// tritanopia alike, largely by lightness, which all three keep.
inline constexpr std::array<std::string_view, ship_color_count> safe_ship_color_texts{
    "#FFBBFF",  // 0 pale pink
    "#88BB33",  // 1 olive
    "#CC66DD",  // 2 violet
    "#44FFBB",  // 3 mint
    "#886688",  // 4 mauve
    "#CCFF22",  // 5 chartreuse
};

/// The computer's shots and traces with colour-blind safe colours on: a colour of its own, which
/// no player can pick.
inline constexpr std::string_view safe_computer_color_text = "#227733";

}  // namespace content::art
