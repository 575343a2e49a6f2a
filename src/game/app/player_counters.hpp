#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace game {

/// Per-player counters (index 0 player 1, index 1 player 2 or the computer), shared by
/// reference: the two-player carry-over hands the very same array to the next battle scene.
using PlayerCounters = std::shared_ptr<std::array<std::int32_t, 2>>;

inline PlayerCounters make_counters(std::int32_t first, std::int32_t second) {
    return std::make_shared<std::array<std::int32_t, 2>>(std::array<std::int32_t, 2>{first, second});
}

}  // namespace game
