#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// What a button or toggle runs when pressed.
using Action = std::function<void()>;

/// A colour as "#RRGGBBAA" text, each channel rounded to 8 bits (the dump's form).
std::string to_html_color(Color color);

/// The root of a widget tree. Widgets are laid out in UI units of a reference canvas, scaled so
/// that the reference height fills the screen height (the width follows the aspect ratio), or,
/// on a screen narrower than the reference, so that the reference width fills its width.
class Canvas final : public ComponentOf<Canvas> {
public:
    float reference_width = 1280.0f;
    float reference_height = 720.0f;
    /// Canvases with a higher order are drawn over and hit before lower ones.
    int sort_order = 0;

    /// Registers with the scene's widget system.
    void on_create() override;
    /// Unregisters, if it was registered.
    ~Canvas() override;
    Canvas() = default;
    /// Copies the settings; a copy is registered only once its own creation step runs.
    Canvas(const Canvas& other);
    void dump_fields(Json& out) const override;

private:
    bool m_registered = false;
};

/// Rectangle layout of a widget inside its parent's rectangle. Anchors and pivot go from (0, 0)
/// at the bottom left to (1, 1) at the top right. The anchored position is the object's local
/// position (x, y; z is ignored): the pivot's offset from the anchor point, in UI units, y up.
/// With anchors apart, `size` is added to the stretched anchor span (negative shrinks it).
class RectLayout final : public ComponentOf<RectLayout> {
public:
    vec2 anchor_min{0.5f, 0.5f};
    vec2 anchor_max{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 size{100.0f, 100.0f};

    /// Both anchors at one point.
    void set_anchor(vec2 point) { anchor_min = anchor_max = point; }
    /// Stretches over the whole parent.
    void fill_parent() {
        anchor_min = vec2(0.0f);
        anchor_max = vec2(1.0f);
        size = vec2(0.0f);
    }
    /// The object's local position.
    vec3 anchored_position() const;
    /// Sets the object's local position (z included, though layout ignores it).
    void set_anchored_position(vec3 position);

    void dump_fields(Json& out) const override;
};

/// A coloured rectangle, or a texture shown as it is, tinted by the colour.
class Image final : public ComponentOf<Image> {
public:
    Color color{1, 1, 1, 1};
    TexturePtr texture;
    /// Whether the pointer hits it (and so the widgets behind it are covered).
    bool raycast_target = true;
    /// Corner rounding in UI units; 0 for sharp corners.
    float corner_radius = 0.0f;

    void dump_fields(Json& out) const override;
};

enum class TextAlign { left, center, right };

/// A text in the widget's rectangle; "\n" breaks lines.
class Text final : public ComponentOf<Text> {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    /// Line height in UI units.
    float font_size = 28.0f;
    TextAlign align = TextAlign::center;
    bool bold = false;
    bool raycast_target = false;

    void dump_fields(Json& out) const override;
};

/// A button: runs its actions when the pointer goes down and up on it while it is interactable.
/// Actions attached by the scene stay; actions bound by code can be replaced as a set.
class Button final : public ComponentOf<Button> {
public:
    bool interactable = true;
    /// Actions the scene attached; they always run, first.
    std::vector<Action> on_click;

    /// Replaces every action bound by code with these.
    void bind(std::vector<Action> actions) { m_bound = std::move(actions); }
    void add_bound(Action action) { m_bound.push_back(std::move(action)); }
    void clear_bound() { m_bound.clear(); }
    const std::vector<Action>& bound() const { return m_bound; }
    /// Runs the scene's actions, then the bound ones.
    void click();

    // Visual state, kept by the widget system for the renderer.
    bool hovered = false;
    bool pressed = false;

    void dump_fields(Json& out) const override;

private:
    std::vector<Action> m_bound;
};

/// An on/off switch. Toggles that share a non-empty group under one parent are exclusive.
class Toggle final : public ComponentOf<Toggle> {
public:
    bool interactable = true;
    bool is_on = false;
    std::string group;
    std::vector<Action> on_changed;
    /// Has the input focus (the selected state).
    bool selected = false;
    bool hovered = false;

    /// Sets the state; turns the other toggles of its group off; runs on_changed if it changed.
    /// The group's members are the toggles on this object's siblings with the same group; the
    /// others are switched off (their on_changed runs) before this one's on_changed runs.
    void set_on(bool on);

    void dump_fields(Json& out) const override;
};

/// A value picked along a horizontal track: a press anywhere on the track moves the knob there,
/// a drag carries it along, and the release keeps where it was let go. With the keys' focus,
/// "left" and "right" (a controller's d-pad) move it by `step`, their "shift+" forms by
/// `fine_step`. The knob's centre runs from half the widget's height in from its left end to as
/// far in from its right end, so that the knob stays on the track.
class Slider final : public ComponentOf<Slider> {
public:
    bool interactable = true;
    float min_value = 0.0f;
    float max_value = 1.0f;
    float value = 0.0f;
    /// Values are whole numbers: a pointer's position rounds to the nearest.
    bool whole_numbers = false;
    float step = 0.1f;
    float fine_step = 0.01f;
    Color track_color{0.34f, 0.4f, 0.55f, 1.0f};
    Color fill_color{1.0f, 0.75f, 0.2f, 1.0f};
    Color knob_color{0.95f, 0.96f, 1.0f, 1.0f};
    /// Runs with the new value at every change, while a drag goes on too.
    std::vector<std::function<void(float)>> on_changed;
    /// Runs when a change is done: the pointer let go (wherever the drag ended, and also when
    /// the value stayed), or a key's step moved the value.
    std::vector<Action> on_committed;

    // Visual state, kept by the widget system for the renderer.
    bool hovered = false;
    bool dragging = false;

    /// Sets the value, kept between the bounds (and whole with `whole_numbers`); runs
    /// on_changed when it changed, and says whether it did. Writing `value` itself runs nothing.
    bool set_value(float wanted);
    /// The value's place along the track, 0 at `min_value` to 1 at `max_value`.
    float fraction() const;
    /// Sets the value for a place along the track (0 to 1, kept within it).
    bool set_fraction(float place);
    /// Runs on_committed (the widget system calls it when a change is done).
    void commit();

    void dump_fields(Json& out) const override;
};

/// A one-line text-entry field. Typed text goes into the focused field.
class TextField final : public ComponentOf<TextField> {
public:
    bool interactable = true;
    std::string text;
    std::string placeholder;
    /// Longest text in UTF-8 code points; 0 for no limit.
    std::size_t character_limit = 40;
    bool focused = false;
    /// The whole text is selected (a press put the focus in the field): the next typed text
    /// replaces it and a backspace clears it.
    bool text_selected = false;
    std::vector<Action> on_end_edit;

    /// Appends typed UTF-8 text within the limit; drops control characters and malformed bytes.
    void type(std::string_view utf8);
    /// Removes the last code point.
    void backspace();

    void dump_fields(Json& out) const override;
};

/// Marks a widget, and every widget under it, as one only the pointer reaches: the keyboard's
/// and the controller's focus pass over it, so that over a battle's field the keys stay the
/// game's (the arrows aim there) while the pause button still takes a tap.
class PointerOnly final : public ComponentOf<PointerOnly> {};

}  // namespace engine
