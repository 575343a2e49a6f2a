#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"

namespace game {

/// What a difficulty level does, in words of the text table, from the computer's own level
/// table ("Target: never fires", "Defends: answers your shots", …).
std::string describe_difficulty(std::int32_t level);

/// Under the difficulty selector: shows in words what the level chosen on its parent's selector
/// does, on the text of its own object.
class DifficultyDescription final : public engine::ComponentOf<DifficultyDescription> {
public:
    void on_frame() override;
};

}  // namespace game
