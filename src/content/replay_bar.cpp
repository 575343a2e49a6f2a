#include "content/replay_bar.hpp"

#include "content/ui_kit.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/localized_text.hpp"

namespace content {

namespace {

struct BarControl {
    const char* name;
    /// A key of the text table, or the caption itself when it is a plain sign.
    const char* caption;
    bool localized;
    float width;
    /// One of the choices of how the replay plays (a speed, or paused): the chosen one is
    /// underlined, not only coloured.
    bool choice = false;
};

const BarControl bar_controls[] = {
    {"Speed_1", "1x", false, 70.0f, true},    {"Speed_2", "2x", false, 70.0f, true},
    {"Speed_4", "4x", false, 70.0f, true},    {"Pause", "Replay_Pause", true, 120.0f, true},
    {"Step", "Replay_Step", true, 120.0f},    {"Last_Shot", "Replay_Last_Shot", true, 170.0f},
    {"Watch_Again", "Watch_again", true, 190.0f}, {"Back", "Back", true, 120.0f},
};

}  // namespace

void build_replay_bar(engine::Scene& scene, engine::SceneObject& canvas) {
    engine::SceneObject& bar =
        ui::panel(scene, canvas, "Replay_Bar", ui::Place{{0.5f, 0.0f}, {0.0f, 44.0f}, {1080.0f, 64.0f}});
    // Recorded pointers pass through the bar to the field, as they did when they were recorded.
    if (auto* face = bar.find<engine::Image>()) face->raycast_target = false;
    ui::label(scene, bar, "Status", "", ui::Place{{0.0f, 0.5f}, {75.0f, 0.0f}, {130.0f, 50.0f}},
                                            22.0f, ui::palette::accent, engine::TextAlign::left);
    // Places are of the controls' centres.
    float x = 140.0f;
    for (const BarControl& c : bar_controls) {
        engine::SceneObject& control =
            ui::panel(scene, bar, c.name, ui::Place{{0.0f, 0.5f}, {x + c.width / 2.0f, 0.0f}, {c.width - 8.0f, 48.0f}}, ui::palette::button);
        if (auto* face = control.find<engine::Image>()) face->raycast_target = false;
        engine::SceneObject& label =
            ui::label(scene, control, "Label", c.localized ? "" : c.caption, ui::Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {c.width - 8.0f, 48.0f}}, 22.0f);
        if (c.localized) label.add<game::LocalizedText>().key = c.caption;
        if (c.choice) {
            engine::SceneObject& mark = ui::panel(scene, control, "Chosen",
                                                  ui::Place{{0.5f, 0.0f}, {0.0f, 7.0f}, {c.width - 36.0f, 4.0f}}, ui::palette::accent);
            auto& line = mark.get<engine::Image>();
            line.corner_radius = 2.0f;
            line.raycast_target = false;
            mark.set_active(false);
        }
        x += c.width;
    }
    bar.set_active(false);
}

}  // namespace content
