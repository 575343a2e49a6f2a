#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"

namespace game {

/// On a mission's button: pressed while the mission is locked (the button takes no clicks), it
/// tells which mission unlocks it ("Win mission 4 to unlock it").
class LockedMissionHint final : public engine::ComponentOf<LockedMissionHint> {
public:
    std::int32_t Mission = 1;

    void on_pointer(engine::PointerEvent event) override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
