/*
 * Maps a computer opponent's level to its set of strategies through a fixed table.
 */
#include "game/combat/ai_levels.hpp"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr std::array<AiStrategies, 7> levels{{
    {false, false, false},  // 0: a target
    {false, true, false},   // 1
    {false, false, true},   // 2
    {true, false, false},   // 3
    {true, true, false},    // 4
    {true, false, true},    // 5
    {true, false, false},   // 6 and above
}};

}  // namespace

AiStrategies ai_strategies(std::int32_t level) {
    // Clamping comes before the unsigned cast, which would turn a negative level into a huge
    // index: -3 reads row 0, 9 reads row 6.
    return levels[static_cast<std::size_t>(std::clamp<std::int32_t>(level, 0, static_cast<std::int32_t>(levels.size()) - 1))];
}

}  // namespace game
