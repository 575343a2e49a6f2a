#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"

namespace game {

/// Beside a player's life icons: how many double shots and traceless shots that player's ship
/// still owes, on the text of its own object ("Double ×2   No trace ×3"); empty when it owes none.
class OwedShots final : public engine::ComponentOf<OwedShots> {
public:
    std::int32_t Player = 1;

    void on_frame() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace game
