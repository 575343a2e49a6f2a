#pragma once

#include "engine/scene/component.hpp"
#include "engine/scene/scene_registry.hpp"

// A scene that shows every kind of thing the window renderer draws, built from engine
// components only: the renderer's test bed and the subject of its screenshots.
namespace demo {

inline constexpr const char* scene_name = "Window Demo";

struct DemoSettings {
    /// Trace dots on the first trace (the second has half as many).
    int dots = 300;
};

/// Registers the demo scene under `scene_name`.
void register_scene(engine::SceneRegistry& registry, DemoSettings settings = {});

/// The demo's own behaviour: "escape" quits, and the "Play" button's clicks and the "[+]" key's
/// presses are counted and shown in the panel's last line; frames with a touch are counted.
class DemoControls final : public engine::ComponentOf<DemoControls> {
public:
    int clicks = 0;
    int plus_presses = 0;
    /// Frames in which a finger was on the screen.
    int touch_frames = 0;

    void on_frame() override;
    void dump_fields(engine::Json& out) const override;
};

}  // namespace demo
