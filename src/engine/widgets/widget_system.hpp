#pragma once

#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object_id.hpp"

namespace engine {

class Canvas;
class Scene;
class SceneObject;
struct Screen;

/// A rectangle on the screen in pixels, origin at the top left.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool contains(vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    vec2 center() const { return vec2(x + width * 0.5f, y + height * 0.5f); }
};

/// Lays out the widget trees under every Canvas, hit-tests the pointer against them and sends
/// the widget events of a frame: button clicks, toggle changes, text-field focus and typing, and
/// the pointer notifications (enter, exit, down, up, click, select) to the components of the
/// widget under the pointer.
class WidgetSystem {
public:
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);

    /// Phase 3 of the frame.
    void process(Scene& scene);

    /// Where a widget is on the screen (its RectLayout through every parent).
    ScreenRect screen_rect(const SceneObject& widget, const Screen& screen) const;
    /// UI units to pixels for the canvas above a widget.
    float scale_for(const SceneObject& widget, const Screen& screen) const;
    /// The topmost active widget under a screen point that takes the pointer, or nullptr.
    SceneObject* hit(Scene& scene, vec2 screen_point) const;
    /// Canvases in drawing order (lowest sort order first).
    std::vector<Canvas*> canvases() const;

    SceneObject* selected(Scene& scene) const;
    void select(Scene& scene, SceneObject* object);
    /// True when the pointer went down over a widget this frame (game code may ignore it).
    bool pointer_over_widget() const { return m_pointer_over_widget; }

private:
    std::vector<Canvas*> m_canvases;
    ObjectId m_hovered;
    ObjectId m_pressed;
    ObjectId m_selected;
    bool m_pointer_over_widget = false;
};

}  // namespace engine
