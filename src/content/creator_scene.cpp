#include "content/creator_scene.hpp"

#include "engine/widgets/escape_back.hpp"
#include "game/app/object_names.hpp"
#include "game/ui/menu_route.hpp"
#include "content/field_view.hpp"
#include "content/menu_scene.hpp"
#include "content/menu_widgets.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/scene/scene.hpp"
#include "game/battle/game_manager.hpp"
#include "game/layout/creator_leave_guard.hpp"
#include "game/layout/papelera.hpp"
#include "game/layout/reallocate.hpp"
#include "game/solver/field_check.hpp"

namespace content {

namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec3;
using menus::GameManagerRef;
using ui::Place;

// The bin's widget sits this far in from the bottom right corner, in interface units.
constexpr vec2 bin_inset{90.0f, 90.0f};
constexpr float bin_size = 120.0f;

void build_field(engine::Scene& scene) {
    build_field_camera(scene);
    build_pick_surface(scene);

    // The volume a held planet is dropped on, under the bin's widget. It floats above the
    // largest planet, so that the planet being carried never hides it from the release's ray;
    // its x is laid out for a 2:1 screen and follows the screen's shape at the start.
    SceneObject& bin = scene.create("RecycleBin");
    bin.set_position(vec3(36.7f, 15.0f, 4.26f));
    bin.add<engine::CollisionVolume>(engine::CollisionVolume::box(vec3(3.6f, 1.0f, 3.6f)));
    bin.add<game::Reallocate>();
}

void build_bin_widget(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& bin = ui::group(scene, canvas, "RecycleBin",
                                 Place{{1.0f, 0.0f}, {-bin_inset.x, bin_inset.y}, {bin_size, bin_size}});
    auto& face = bin.add<engine::Image>();
    face.color = ui::palette::button;
    face.corner_radius = 20.0f;
    bin.add<game::Papelera>();
    // The drawing of a bin; it lets the pointer through to the bin itself.
    struct Part {
        const char* name;
        vec2 at, size;
    };
    for (const Part& p : {Part{"Body", {0.0f, -14.0f}, {54.0f, 58.0f}}, Part{"Lid", {0.0f, 24.0f}, {72.0f, 10.0f}},
                          Part{"Handle", {0.0f, 33.0f}, {24.0f, 8.0f}}}) {
        SceneObject& part = ui::group(scene, bin, p.name, Place{{0.5f, 0.5f}, p.at, p.size});
        auto& image = part.add<engine::Image>();
        image.color = ui::palette::dim_text;
        image.corner_radius = 4.0f;
        image.raycast_target = false;
    }
}

void leave_for_scenarios(game::GameManager& m) {
    // The player came from the list of saved scenarios, and goes back to it.
    game::MenuRoute::request(m.scene(), creator_menu_name);
    m.Open_Main_Menu();
}

game::CreatorLeaveGuard* guard_of(game::GameManager& m) {
    SceneObject* canvas = m.scene().find_by_name("GUI Objects");
    return canvas != nullptr ? canvas->find<game::CreatorLeaveGuard>() : nullptr;
}

/// "Discard changes?" with Yes (leave) and No (stay), over the editor; built hidden. Returns
/// its No button.
SceneObject& build_discard_dialog(engine::Scene& scene, SceneObject& canvas, GameManagerRef gm, game::CreatorLeaveGuard& guard) {
    SceneObject& dialog = ui::group(scene, canvas, "Discard_Dialog", Place{});
    dialog.get<engine::RectLayout>().fill_parent();
    // The shade keeps the pointer off the editor while the question stands.
    dialog.add<engine::Image>().color = menus::shade::overlay;
    SceneObject& window = ui::panel(scene, dialog, "Ventana", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 240.0f}},
                                    menus::shade::solid_panel);
    menus::text(scene, window, "Question", "Discard_changes", Place{{0.5f, 1.0f}, {0.0f, -60.0f}, {500.0f, 50.0f}}, 32.0f);
    engine::Ref<SceneObject> dialog_ref(dialog);
    SceneObject& yes = menus::button(scene, window, "Yes", "Yes", Place{{0.5f, 0.0f}, {-130.0f, 60.0f}, {200.0f, 62.0f}}, gm,
                                     "Discard changes", [](game::GameManager& m) { leave_for_scenarios(m); });
    menus::paint(yes, menus::shade::danger);
    SceneObject& no = menus::button(scene, window, "No", "No", Place{{0.5f, 0.0f}, {130.0f, 60.0f}, {200.0f, 62.0f}}, gm,
                                    "Keep changes", [dialog_ref](game::GameManager&) {
                                        if (SceneObject* d = dialog_ref.get()) d->set_active(false);
                                    });
    guard.dialog = &dialog;
    guard.leave = leave_for_scenarios;
    dialog.set_active(false);
    return no;
}

void build_interface(engine::Scene& scene, GameManagerRef gm) {
    SceneObject& canvas = ui::canvas(scene, "GUI Objects");
    build_bin_widget(scene, canvas);
    auto& guard = canvas.add<game::CreatorLeaveGuard>();

    SceneObject& back = menus::button(scene, canvas, "Back", "Back", Place{{0.0f, 1.0f}, {120.0f, -50.0f}, {200.0f, 58.0f}},
                                      gm, "Back", [](game::GameManager& m) {
                                          if (game::CreatorLeaveGuard* g = guard_of(m)) g->request_leave(m);
                                          else leave_for_scenarios(m);
                                      });
    auto& escape = canvas.add<engine::EscapeBack>();

    SceneObject& name_box = ui::panel(scene, canvas, "Name", Place{{0.5f, 1.0f}, {0.0f, -50.0f}, {560.0f, 64.0f}});
    menus::text(scene, name_box, "Caption", "Name", Place{{0.0f, 0.5f}, {70.0f, 0.0f}, {120.0f, 40.0f}}, 22.0f,
                ui::palette::dim_text, engine::TextAlign::left);
    SceneObject& input = ui::group(scene, name_box, "InputField", Place{{1.0f, 0.5f}, {-205.0f, 0.0f}, {390.0f, 48.0f}});
    auto& box = input.add<engine::Image>();
    box.color = menus::shade::row;
    box.corner_radius = 10.0f;
    auto& field = input.add<engine::TextField>();
    field.character_limit = 28;

    SceneObject& save = menus::button(scene, canvas, "Save", "Save", Place{{1.0f, 1.0f}, {-120.0f, -50.0f}, {200.0f, 58.0f}},
                                      gm, "Save scenario", [](game::GameManager& m) {
                                          m.Save_Scenarios();
                                          leave_for_scenarios(m);
                                      });
    menus::paint(save, menus::shade::primary);

    menus::button(scene, canvas, "Add_Planet", "Add_planet", Place{{0.0f, 0.0f}, {150.0f, 56.0f}, {240.0f, 62.0f}}, gm,
                  "Add planet", [](game::GameManager& m) { m.Insert_New_Planet(); });
    // Whether the field can be won, and one way to win it; the press runs every aim at once.
    SceneObject& result = ui::label(scene, canvas, "Check_Result", "", Place{{0.5f, 1.0f}, {0.0f, -112.0f}, {900.0f, 40.0f}},
                                    26.0f, ui::palette::text);
    auto& check = scene.create("Field_Check").add<game::FieldCheck>();
    check.Result = engine::Ref<SceneObject>(result);
    engine::Ref<game::FieldCheck> check_ref(check);
    menus::button(scene, canvas, "Check", "Check", Place{{0.0f, 0.0f}, {150.0f, 130.0f}, {240.0f, 62.0f}}, gm,
                  "Check scenario", [check_ref](game::GameManager&) {
                      if (game::FieldCheck* c = check_ref.get()) c->Check();
                  });
    menus::text(scene, canvas, "Hint", "Creator_hint", Place{{0.5f, 0.0f}, {0.0f, 50.0f}, {640.0f, 84.0f}}, 20.0f,
                ui::palette::dim_text);

    // Built last, so that it covers the rest; Escape answers it "No" before it means "Back".
    SceneObject& no = build_discard_dialog(scene, canvas, gm, guard);
    escape.add(*canvas.find_child("Discard_Dialog"), no);
    escape.add(back);
}

}  // namespace

void build_creator_scene(engine::Scene& scene) {
    SceneObject& holder = scene.create(game::names::game_manager);
    auto& gm = holder.add<game::GameManager>();
    build_field(scene);
    build_interface(scene, GameManagerRef(gm));
}

}  // namespace content
