#pragma once

#include <cstdint>

namespace game {

/// What the computer's ship does at a difficulty level: which of its shots it takes, each frame
/// in this order (defensive, random, aimed). Level 0 is a target that never fires.
struct AiStrategies {
    bool defensive = false;
    bool random = false;
    bool aimed = false;
};

/// The strategies of `level`, clamped to the levels there are (0 to 6).
AiStrategies ai_strategies(std::int32_t level);

}  // namespace game
