#pragma once

#include <string>

#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Text drawn in the 3D scene, facing the camera, centred on its object.
class TextMesh final : public ComponentOf<TextMesh> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    /// Height of a line in world units.
    float character_size = 2.0f;

    void dump_fields(Json& out) const override;
};

}  // namespace engine
