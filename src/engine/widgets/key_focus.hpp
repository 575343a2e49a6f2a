#pragma once

#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/object_id.hpp"

namespace engine {

class Input;
class Scene;
class SceneObject;
class WidgetSystem;

/// The focus that keys and a controller's d-pad move between the pressable widgets in front:
/// "tab" and "shift+tab" go through them in the order they are drawn (the order the screen was
/// built in: panel by panel, each column or row in turn), "left", "right", "up" and "down" go to
/// the nearest one that way, "return", "enter" and a controller's "pad-south" press the focused
/// one as a click would. On a focused slider "left" and "right" move its value instead (by its
/// step, by its fine step with Shift), and each step that moves it is a change done. It shows on no widget until one of those keys is used, so the pointer's
/// players see nothing of it, and a pointer press hides it again.
///
/// A widget can take the focus when it has an interactable Button, Toggle, TextField or Slider, is
/// active, is not under a PointerOnly, and is what the pointer would hit at its centre (so that
/// the widgets behind an open panel are out of reach). Where no widget can take it (a battle's
/// field, with its own pause button only the pointer reaches) the keys are left to the game;
/// the keys the focus uses are taken out of the frame.
class KeyFocus {
public:
    /// Phase 3 of the frame, before the pointer's events. Returns true when a controller's
    /// "pad-south" pressed the focused widget, so that its pointer press is not a click as well.
    bool process(Scene& scene, WidgetSystem& widgets);

    /// The widget the focus shows on, or nullptr (none yet, hidden, or freed).
    SceneObject* focused(Scene& scene) const;
    /// Hides the focus (a pointer press); the next key shows it again.
    void hide() { m_shown = false; }

    /// The widgets that can take the focus now, in drawing order.
    static std::vector<SceneObject*> candidates(Scene& scene, const WidgetSystem& widgets);

private:
    enum class Move { none, next, previous, left, right, up, down };

    // The keys of one frame that move or press the focus.
    struct FrameKeys {
        Move move = Move::none;  // the first move of the frame
        bool fine = false;       // that move came with Shift
        bool by_key = false;     // "return" or "enter"
        bool by_pad = false;     // a controller's south button
        std::vector<std::string> moves;
        std::vector<std::string> presses;
    };

    static FrameKeys read_keys(const Input& input);
    void move(Scene& scene, WidgetSystem& widgets, Move move);
    static bool slide(SceneObject& object, Move move, bool fine);
    void focus(Scene& scene, WidgetSystem& widgets, SceneObject* object);

    ObjectId m_focused;
    bool m_shown = false;
};

}  // namespace engine
