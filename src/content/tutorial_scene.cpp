#include "content/tutorial_scene.hpp"

#include <string>

#include "content/battle_scene.hpp"
#include "content/menu_widgets.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/tutorial.hpp"

namespace content {

namespace {

using engine::SceneObject;
using ui::Place;

constexpr int step_count = 4;

// Low on the screen, clear of the score and of both ships; it lets the pointer through to the
// field, where the lesson is practised.
SceneObject& step_panel(engine::Scene& scene, SceneObject& canvas, int step) {
    const std::string number = std::to_string(step);
    SceneObject& panel = ui::panel(scene, canvas, "Step_" + number, Place{{0.5f, 0.0f}, {0.0f, 112.0f}, {780.0f, 160.0f}});
    panel.get<engine::Image>().raycast_target = false;
    ui::label(scene, panel, "Counter", number + " / " + std::to_string(step_count),
              Place{{1.0f, 1.0f}, {-60.0f, -26.0f}, {90.0f, 30.0f}}, 22.0f, ui::palette::dim_text, engine::TextAlign::right);
    menus::text(scene, panel, "Title", "Tutorial_Title_" + number, Place{{0.0f, 1.0f}, {330.0f, -28.0f}, {600.0f, 40.0f}},
                32.0f, ui::palette::accent, engine::TextAlign::left)
        .get<engine::Text>()
        .bold = true;
    menus::text(scene, panel, "Text", "Tutorial_" + number, Place{{0.5f, 0.5f}, {0.0f, -12.0f}, {720.0f, 70.0f}}, 24.0f);
    if (step == 1)
        menus::text(scene, panel, "Tap", "Tutorial_Tap", Place{{0.5f, 0.0f}, {0.0f, 20.0f}, {600.0f, 28.0f}}, 20.0f,
                    ui::palette::dim_text);
    panel.set_active(step == 1);
    return panel;
}

}  // namespace

void build_tutorial_scene(engine::Scene& scene) {
    build_battle_scene(scene);
    // Under the battle's own canvas: the end-of-match panel covers the lesson, not the other way.
    SceneObject& canvas = ui::canvas(scene, "Tutorial_Canvas", -1);
    // After the battle controller, so that the lesson's pause comes after the battle's set-up.
    auto& tutorial = scene.create("Tutorial").add<game::Tutorial>();
    for (int step = 1; step <= step_count; ++step) tutorial.Steps.emplace_back(step_panel(scene, canvas, step));
    SceneObject& keys = menus::text(scene, canvas, "Keys_Hint", "Tutorial_Keys",
                                    Place{{0.5f, 0.0f}, {0.0f, 212.0f}, {900.0f, 30.0f}}, 22.0f, ui::palette::accent);
    // Built hidden, so its text would wait for its first shown frame: it is filled now.
    keys.get<engine::Text>().text = game::LocalizationManager::text("Tutorial_Keys");
    keys.set_active(false);
    tutorial.keys_hint = keys;
}

}  // namespace content
