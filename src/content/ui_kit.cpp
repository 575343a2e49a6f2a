/*
 * Builds the basic interface pieces from which the screens are composed. Everything below a canvas
 * is created through one helper that makes a child object and applies its Place; each builder then
 * adds its widgets and look. Most return the new scene object so that callers can nest further
 * pieces in it or adjust its components, but the slider returns its widget.
 */
#include "content/ui_kit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.hpp"

namespace content::ui {
namespace {

// Gives the object a RectLayout and nothing visible. Callers may fetch that layout afterwards and
// override it, as the button does for its face and caption.
engine::SceneObject& placed(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place) {
    engine::SceneObject& object = scene.create(std::move(name), &parent);
    auto& layout = object.add<engine::RectLayout>();
    layout.set_anchor(place.anchor);
    layout.size = place.size;
    layout.set_anchored_position(engine::vec3(place.position, 0.0f));
    return object;
}

}  // namespace

// The order decides how canvases overlap: the tutorial passes -1 to lie beneath the battle's own
// canvas.
engine::SceneObject& canvas(engine::Scene& scene, std::string name, int order) {
    engine::SceneObject& object = scene.create(std::move(name));
    object.add<engine::Canvas>().sort_order = order;
    object.add<engine::RectLayout>().fill_parent();
    return object;
}

engine::SceneObject& group(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place) {
    return placed(scene, parent, std::move(name), place);
}

// The image keeps its default pointer behaviour; a panel that should let the pointer through needs
// raycast_target cleared afterwards, as the tutorial's steps do.
engine::SceneObject& panel(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place,
                           engine::Color color) {
    engine::SceneObject& object = placed(scene, parent, std::move(name), place);
    auto& image = object.add<engine::Image>();
    image.color = color;
    image.corner_radius = 18.0f;
    return object;
}

engine::SceneObject& label(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                           std::string_view text, Place place, float font_size, engine::Color color,
                           engine::TextAlign align) {
    engine::SceneObject& object = placed(scene, parent, std::move(name), place);
    auto& widget = object.add<engine::Text>();
    widget.text = std::string(text);
    widget.font_size = font_size;
    widget.color = color;
    widget.align = align;
    return object;
}

// The Button sits on the returned object, while the visible face is its child "Background" and the
// caption is "Label" inside that. Code that recolours the face or changes the wording has to go
// down to those children.
engine::SceneObject& button(engine::Scene& scene, engine::SceneObject& parent, std::string name,
                            std::string_view text, Place place, engine::Action action, float font_size) {
    engine::SceneObject& object = placed(scene, parent, std::move(name), place);
    auto& widget = object.add<engine::Button>();
    // An empty action is left out, so on_click never receives an entry that cannot be called; the
    // button is still built.
    if (action) widget.on_click.push_back(std::move(action));
    engine::SceneObject& background = placed(scene, object, "Background", Place{{0.5f, 0.5f}, {0, 0}, place.size});
    // Filling the parent replaces the fixed Place given above, so the face follows the button if
    // it is resized later.
    background.get<engine::RectLayout>().fill_parent();
    auto& face = background.add<engine::Image>();
    face.color = palette::button;
    face.corner_radius = 12.0f;
    engine::SceneObject& caption = label(scene, background, "Label", text, Place{}, font_size);
    caption.get<engine::RectLayout>().fill_parent();
    return object;
}

engine::Slider& slider(engine::Scene& scene, engine::SceneObject& parent, std::string name, Place place,
                       float min_value, float max_value) {
    engine::SceneObject& object = placed(scene, parent, std::move(name), place);
    // A dark plate under the track: the control's face, which the keys' focus rings.
    auto& plate = object.add<engine::Image>();
    plate.color = palette::slider_plate;
    plate.corner_radius = 12.0f;
    auto& widget = object.add<engine::Slider>();
    widget.min_value = min_value;
    widget.max_value = max_value;
    // The slider starts at its minimum, not at any stored setting; the caller sets the real value.
    widget.value = min_value;
    widget.whole_numbers = true;
    // Twenty steps end to end by the keys, a hundred with Shift.
    widget.step = std::max(1.0f, std::round((max_value - min_value) / 20.0f));
    // Both steps are kept to at least 1 because the slider holds whole numbers. A range of 0 to
    // 100 gives 5 and 1; for 0 to 10 this quotient rounds to 0 and is raised to 1, so both steps
    // are then 1 and the range takes ten presses.
    widget.fine_step = std::max(1.0f, std::round((max_value - min_value) / 100.0f));
    widget.fill_color = palette::accent;
    widget.knob_color = palette::text;
    return widget;
}

}  // namespace content::ui
