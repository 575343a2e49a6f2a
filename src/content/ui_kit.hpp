#pragma once

#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/widgets/widgets.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace content::ui {

/// The interface's colours: one dark, slightly blue glass look for every panel and button.
namespace palette {
inline constexpr engine::Color panel{0.05f, 0.07f, 0.13f, 0.88f};
inline constexpr engine::Color panel_edge{0.35f, 0.55f, 0.95f, 1.0f};
inline constexpr engine::Color button{0.13f, 0.2f, 0.36f, 1.0f};
inline constexpr engine::Color accent{0.98f, 0.72f, 0.2f, 1.0f};
/// Under a slider's track, dark enough that the bar stands out from it at 3 : 1.
inline constexpr engine::Color slider_plate{0.08f, 0.11f, 0.2f, 1.0f};
inline constexpr engine::Color text{0.93f, 0.95f, 1.0f, 1.0f};
inline constexpr engine::Color dim_text{0.62f, 0.68f, 0.8f, 1.0f};
/// Text on a face too bright for the light text.
inline constexpr engine::Color dark_text{0.06f, 0.07f, 0.12f, 1.0f};
}  // namespace palette

/// Where a widget sits in its parent: anchor point (0..1, origin bottom left), the anchored
/// position in UI units and the size.
struct Place {
    engine::vec2 anchor{0.5f, 0.5f};
    engine::vec2 position{0.0f};
    engine::vec2 size{100.0f, 40.0f};
};

/// A canvas over the whole screen (1280 × 720 reference units), drawn above lower `order`s.
engine::SceneObject& canvas(engine::Scene& scene, std::string name, int order = 0);
/// An empty rectangle that only groups and places its children.
engine::SceneObject& group(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place);
/// A rounded panel window (a raw image, so that it can be tinted as a whole).
engine::SceneObject& panel(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place,
                           engine::Color color = palette::panel);
/// A text.
engine::SceneObject& label(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                           std::string_view text, Place place, float font_size = 28.0f,
                           engine::Color color = palette::text, engine::TextAlign align = engine::TextAlign::center);
/// A button with the child "Background" (an image, the face the panels tint) and under it
/// "Label" (its text): the structure "Button/Background/Label" that the panels address.
engine::SceneObject& button(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                            std::string_view text, Place place, engine::Action action = {},
                            float font_size = 26.0f);
/// A slider from `min_value` to `max_value` in whole numbers, in the palette's colours: a dark
/// plate, the filled part of its track in the accent, a light knob.
engine::Slider& slider(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place,
                       float min_value, float max_value);

}  // namespace content::ui
