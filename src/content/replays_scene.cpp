/*
 * Lays out a window of replay rows and wires its buttons to one ReplayList component. The
 * component goes on the window first, because the row and paging buttons capture a ref to it; the
 * rows, the empty notice and the buttons follow as children of that window. A click hands the list
 * a slot number or a scroll step, so a button knows its place on the page and not which replay
 * stands there. Back goes past the list and loads the menu scene.
 */
#include "content/replays_scene.hpp"

#include <string>

#include "content/menu_scene.hpp"
#include "content/ui_kit.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"
#include "game/replay/replay_list.hpp"
#include "game/ui/localized_text.hpp"

namespace content {

namespace {

using engine::SceneObject;
using ui::Place;

/// A kit button whose caption is the localized text of `key`.
SceneObject& localized_button(engine::Scene& scene, SceneObject& parent, const std::string& name, const std::string& key,
                              Place place, engine::Action action, float font_size = 24.0f) {
    // The caption is passed empty because the text comes from the key set on the label below;
    // without a "Background/Label" child the button would stay blank.
    SceneObject& b = ui::button(scene, parent, name, "", place, std::move(action), font_size);
    if (SceneObject* label = b.find_child("Background/Label")) label->add<game::LocalizedText>().key = key;
    return b;
}

void build_row(engine::Scene& scene, SceneObject& list, engine::Ref<game::replay::ReplayList> list_ref, int slot) {
    // Rows are 54 high on a pitch of 62, which leaves gaps of 8: slot 0 lies 120 below the
    // window's top, slot 2 lies 244 below it.
    const float y = -120.0f - static_cast<float>(slot) * 62.0f;
    // Object names count from 1 while slots count from 0, so the buttons of "Row_1" send slot 0.
    SceneObject& row = ui::panel(scene, list, "Row_" + std::to_string(slot + 1),
                                 Place{{0.5f, 1.0f}, {0.0f, y}, {1100.0f, 54.0f}}, ui::palette::button);
    const float font = 24.0f;
    ui::label(scene, row, "Date", "", Place{{0.0f, 0.5f}, {135.0f, 0.0f}, {230.0f, 44.0f}}, font, ui::palette::text,
              engine::TextAlign::left);
    ui::label(scene, row, "Mode", "", Place{{0.0f, 0.5f}, {380.0f, 0.0f}, {280.0f, 44.0f}}, font, ui::palette::text,
              engine::TextAlign::left);
    ui::label(scene, row, "Result", "", Place{{0.0f, 0.5f}, {550.0f, 0.0f}, {180.0f, 44.0f}}, font, ui::palette::accent,
              engine::TextAlign::left);
    ui::label(scene, row, "Shots", "", Place{{0.0f, 0.5f}, {740.0f, 0.0f}, {130.0f, 44.0f}}, font, ui::palette::dim_text,
              engine::TextAlign::left);
    // The ref and the slot are captured by value, since the action runs after this function has
    // returned; a click does nothing once the ref is empty.
    localized_button(scene, row, "Watch", "Replay_Watch", Place{{1.0f, 0.5f}, {-160.0f, 0.0f}, {120.0f, 44.0f}},
                     [list_ref, slot] { if (list_ref) list_ref->Watch(slot); });
    // The caption of "Keep" says whether it is kept; the list writes it.
    ui::button(scene, row, "Keep", "", Place{{1.0f, 0.5f}, {-70.0f, 0.0f}, {120.0f, 44.0f}},
               [list_ref, slot] { if (list_ref) list_ref->Toggle_Keep(slot); }, 22.0f);
}

}  // namespace

void build_replays_scene(engine::Scene& scene) {
    scene.create("Main Camera").add<engine::Camera>();
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& window = ui::panel(scene, canvas, "Ventana", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 660.0f}});
    ui::label(scene, window, "Tittle", "", Place{{0.5f, 1.0f}, {0.0f, -44.0f}, {900.0f, 60.0f}}, 46.0f,
              ui::palette::text)
        .add<game::LocalizedText>()
        .key = "Replays";

    // The rows stand in the window itself, under the list's component.
    SceneObject& list = window;
    auto& replay_list = list.add<game::replay::ReplayList>();
    const engine::Ref<game::replay::ReplayList> list_ref(replay_list);
    for (int slot = 0; slot < game::replay::ReplayList::slots; ++slot) build_row(scene, list, list_ref, slot);
    // This notice lies at almost the same height as the second row (180 against 182 below the
    // top), so it needs that row out of sight to be readable.
    ui::label(scene, list, "Empty", "", Place{{0.5f, 1.0f}, {0.0f, -180.0f}, {900.0f, 50.0f}}, 28.0f, ui::palette::dim_text)
        .add<game::LocalizedText>()
        .key = "No_replays";

    ui::button(scene, window, "Previous", "<", Place{{0.5f, 0.0f}, {-60.0f, 56.0f}, {80.0f, 56.0f}},
               [list_ref] { if (list_ref) list_ref->Scroll(-1); });
    ui::button(scene, window, "Next", ">", Place{{0.5f, 0.0f}, {60.0f, 56.0f}, {80.0f, 56.0f}},
               [list_ref] { if (list_ref) list_ref->Scroll(1); });
    // The scene is reached through the window only at the click, so the action holds no reference
    // to the builder's parameter.
    engine::Ref<SceneObject> window_ref(window);
    localized_button(scene, window, "Back", "Back", Place{{0.0f, 0.0f}, {150.0f, 56.0f}, {220.0f, 62.0f}},
                     [window_ref] { if (window_ref) window_ref->scene().load(menu_scene_name); });
}

}  // namespace content
