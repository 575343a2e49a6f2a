#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object_id.hpp"
#include "engine/widgets/key_focus.hpp"

namespace engine {

class Canvas;
class RectLayout;
class Scene;
class SceneObject;
class Slider;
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
/// the widget events of a frame: button clicks, toggle changes, slider drags, text-field focus and typing, and
/// the pointer notifications (enter, exit, down, up, click, select) to the components of the
/// widget under the pointer.
///
/// Drawing order, and so hit order in reverse: canvases by sort order (then registration order),
/// within a canvas depth first in hierarchy order, a parent before its children, later siblings
/// over earlier ones. A canvas below another canvas's object is a tree of its own.
///
/// The pointer's notifications go to the receiver of the hit: the nearest of the hit object and
/// its parents that has a Button, Toggle, TextField or Slider, else the hit object itself; so a press on
/// a button's background image or label presses the button. Every enabled component of the
/// receiver gets them, while its object is active.
class WidgetSystem {
public:
    /// Called by Canvas; the canvas stays registered until its destructor.
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);

    /// Phase 3 of the frame: the keys' focus, then hover, press, release and click, then typing
    /// into the focused field.
    void process(Scene& scene);

    /// Where a widget is on the screen (its RectLayout through every parent up to its Canvas);
    /// an empty rectangle at the origin for an object under no canvas. An object without a
    /// RectLayout covers its parent's rectangle. Rotation is not applied. Cached per object and
    /// recomputed whenever anything it depends on changed, so it is cheap to call every frame.
    ScreenRect screen_rect(const SceneObject& widget, const Screen& screen) const;
    /// UI units to pixels for the canvas above a widget (1 under no canvas).
    float scale_for(const SceneObject& widget, const Screen& screen) const;
    /// The topmost active widget under a screen point that takes the pointer, or nullptr. A
    /// widget takes the pointer when it has an enabled Button, Toggle, TextField or Slider, or an enabled
    /// Image or Text that is a raycast target.
    SceneObject* hit(Scene& scene, vec2 screen_point) const;
    /// The object that gets the pointer's notifications for a hit object (see above); nullptr
    /// for nullptr.
    static SceneObject* receiver_of(SceneObject* hit);
    /// Canvases in drawing order (lowest sort order first).
    std::vector<Canvas*> canvases() const;

    /// The selected object, or nullptr (also once it is freed).
    SceneObject* selected(Scene& scene) const;
    /// Selects an object (nullptr: nothing). A new selection unselects the old one (its toggle's
    /// selected state and its field's focus go), selects the new one (a toggle's selected state,
    /// an interactable field's focus), and sends it PointerEvent::select. A field that loses the
    /// focus ends its editing: on_end_edit runs. Selecting the selected object does nothing.
    void select(Scene& scene, SceneObject* object);
    /// The receiver under the pointer as of the last frame, or nullptr.
    SceneObject* hovered(Scene& scene) const;
    /// The receiver the pointer went down on and is still held on, or nullptr.
    SceneObject* pressed(Scene& scene) const;
    /// The widget the keyboard's or controller's focus shows on, or nullptr (see KeyFocus).
    SceneObject* focused(Scene& scene) const { return m_key_focus.focused(scene); }
    /// Presses a widget as a click on it does, without the pointer: the click notification, a
    /// button's actions, a toggle's switch; only while it is interactable.
    void press_by_key(Scene& scene, SceneObject& widget);
    /// True when the pointer went down over a widget this frame (game code may ignore it).
    bool pointer_over_widget() const { return m_pointer_over_widget; }

private:
    // Maps a widget's local UI units (origin at its pivot) to its canvas's UI units (origin at
    // the bottom left, y up); min and max bound its rectangle in local units.
    struct Frame {
        vec2 origin{0.0f};
        vec2 scale{1.0f};
        vec2 min{0.0f};
        vec2 max{0.0f};
    };
    // Everything one object's layout is computed from.
    struct LayoutInputs {
        const RectLayout* layout = nullptr;
        const Canvas* canvas = nullptr;
        ObjectId parent;
        std::uint64_t parent_version = 0;
        vec2 anchor_min{0.0f}, anchor_max{0.0f}, pivot{0.0f}, size{0.0f};
        vec2 position{0.0f}, scale{1.0f};
        int screen_width = 0, screen_height = 0;
        float reference_height = 0.0f;
        float reference_width = 0.0f;
        friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
    };
    struct LayoutNode {
        std::uint64_t version = 0;  // 0: not computed yet; a new number on every recomputation
        std::uint32_t component_epoch = 0;
        std::size_t component_count = 0;
        LayoutInputs inputs;
        bool under_canvas = false;
        float pixels_per_unit = 1.0f;
        Frame frame;
        ScreenRect rect;
    };

    const LayoutNode& layout_node(const SceneObject& object, const Screen& screen) const;
    static void compute(LayoutNode& node, const LayoutNode* parent_node, const Screen& screen);
    SceneObject* hit_below(SceneObject& object, vec2 point, const Screen& screen) const;
    void update_hover(Scene& scene, vec2 point);
    void press(Scene& scene, vec2 point);
    void release(Scene& scene, vec2 point);
    void route_typing(Scene& scene);
    // A slider the pointer went down on moves with it; the release commits where it stopped.
    Slider* slider_held(Scene& scene, ObjectId id) const;
    void drag_slider(Scene& scene, ObjectId id, vec2 point);
    void end_slider_drag(Scene& scene, ObjectId id, vec2 point);

    void click(Scene& scene, ObjectId id);

    std::vector<Canvas*> m_canvases;  // registration order; each unregisters in its destructor
    ObjectId m_hovered;
    ObjectId m_pressed;
    ObjectId m_selected;
    bool m_pointer_over_widget = false;
    KeyFocus m_key_focus;
    mutable std::unordered_map<ObjectId, LayoutNode> m_layout;
    mutable std::uint64_t m_next_version = 1;
};

}  // namespace engine
