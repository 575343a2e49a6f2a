#pragma once

#include "engine/scene/component.hpp"

namespace game {

/// Paints its object's image in player 1's ship colour, kept up to date every frame, so that
/// the colour button shows the colour chosen.
class ColourSwatch final : public engine::ComponentOf<ColourSwatch> {
public:
    void on_frame() override;
};

}  // namespace game
