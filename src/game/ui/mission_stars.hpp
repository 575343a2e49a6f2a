#pragma once

#include <cstdint>

namespace engine {
class SceneObject;
}

namespace game {

/// The most stars a mission gives.
inline constexpr std::int32_t most_stars = 3;

/// The stars a mission won in `fewest_shots` is worth: 3 for one shot, 2 for two or three, 1 for
/// more; 0 while it has not been won (0 or fewer shots).
std::int32_t stars_for_shots(std::int32_t fewest_shots);

/// Shows `stars` of a row of star slots ("Star_1" … "Star_3", each holding a "Filled" and an
/// "Empty" star) as filled and the rest as empty; the row itself is hidden at 0. Does nothing
/// without a row.
void show_stars(engine::SceneObject* row, std::int32_t stars);

}  // namespace game
