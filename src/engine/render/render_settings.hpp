#pragma once

#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/object_template.hpp"

namespace engine {

/// Scene-wide drawing settings: the sky material (its "_DownTex" is the background), the one
/// directional light and the ambient light. Reset when a scene is loaded.
struct RenderSettings {
    MaterialPtr sky = std::make_shared<Material>(Material{"Sky", ShaderKind::sky, {1, 1, 1, 1}, vec3(0.0f), 0.0f, {}, 0});
    /// Direction the light travels, world space.
    vec3 light_direction = glm::normalize(vec3(0.35f, -1.0f, 0.45f));
    Color light_color{1.0f, 0.97f, 0.92f, 1.0f};
    Color ambient{0.18f, 0.2f, 0.26f, 1.0f};
    Color clear_color{0.0f, 0.0f, 0.0f, 1.0f};
    /// Frames a second that show this scene well enough while the player does nothing: its
    /// motion then is only ambience (a menu's drifting background), which needs no full rate.
    /// 0: every frame.
    double calm_frame_rate = 0.0;
    /// What the scene shows only later (an explosion, a text over the field): drawn out of sight
    /// before its first frame, so that the driver makes ready what drawing them takes then
    /// rather than in the frame that first shows them.
    std::vector<ObjectTemplate> shown_later;
};

}  // namespace engine
