/*
 * Assembles the main menu scene from a GameManager, a small 3D stage and a canvas with one main
 * group and several hidden panels. The panels are built before the main screen's buttons, because
 * those buttons capture references to them. Showing and hiding goes through a small value type
 * that is copied into the click handlers and swaps the main group and ship showcase for one panel.
 * Handlers reach the GameManager through a reference that is checked when the click happens.
 * Panels and their Back buttons are also found again by name, so the names used here must agree
 * with the lookups.
 */
#include "content/menu_scene.hpp"

#include <cmath>
#include <string>

#include "game/app/object_names.hpp"
#include "game/ui/beside_interface.hpp"
#include "game/ui/colour_swatch.hpp"
#include "engine/widgets/escape_back.hpp"
#include "game/ui/menu_route.hpp"
#include "content/menu_widgets.hpp"
#include "content/new_game_panel.hpp"
#include "content/settings_screen.hpp"
#include "content/primitive_meshes.hpp"
#include "content/replays_scene.hpp"
#include "content/star_row.hpp"
#include "game/ui/start_action.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/profile.hpp"
#include "game/battle/game_manager.hpp"
#include "game/ui/click_and_drag.hpp"
#include "game/ui/locked_mission_hint.hpp"
#include "game/ui/menu_manager.hpp"

namespace content {

namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec3;
using menus::GameManagerRef;
using menus::overlay_window;
using ui::Place;

// Vertical angle in degrees. The stage's camera and world_at both read it, and models would drift
// away from their widgets if the two used different angles.
constexpr float camera_fov = 40.0f;
// Distance of the ship models from the camera. World sizes are judged against it: at this depth
// one interface unit is about 0.0202 world units.
constexpr float showcase_depth = 20.0f;
constexpr float shuttle_depth = 150.0f;
constexpr int mission_count = game::Achivements::mission_count;

// The menu camera looks along +z from the origin with a fixed vertical field of view, so a point
// at a given depth stays at the same offset from the screen's centre, in units of the screen's
// height, as a widget anchored at the centre: 3D models line up with the interface on any screen.
vec3 world_at(vec2 ui_offset, float depth) {
    // Half the view's height at this depth is depth * tan(fov / 2), and it is matched to 360
    // interface units, half of a screen 720 units high. At depth 20 that gives 20 * 0.364 / 360 =
    // 0.0202, so the offset {400, 95} lands at about (8.09, 1.92, 20).
    const float units = depth * std::tan(camera_fov * 0.5f * 3.14159265f / 180.0f) / 360.0f;
    return vec3(ui_offset.x * units, ui_offset.y * units, depth);
}

// A model that stays beside the widgets it belongs with on screens of every shape.
void beside_interface(SceneObject& model, vec3 at) {
    // The component is given the intended place, and the object is also put there at once so that
    // it starts out in position.
    model.add<game::BesideInterface>().at = at;
    model.set_position(at);
}

// The 3D side of the menu: what stands behind the interface.
struct Stage {
    // Both point to objects owned by the scene. They are parents whose active state shows or hides
    // the ship models below them, so code that switches views never has to handle the models one
    // by one.
    SceneObject* showcase = nullptr;
    SceneObject* two_players = nullptr;
};

// Makes a new material on each call, so changing one model's colour later does not affect another
// that was built with the same name.
engine::MaterialPtr material(std::string name, engine::ShaderKind kind, engine::Color colour, vec3 emission = vec3(0.0f)) {
    auto m = std::make_shared<engine::Material>();
    m->name = std::move(name);
    m->shader = kind;
    m->color = colour;
    m->emission = emission;
    return m;
}

// A small symmetric shuttle, flat along x, that flies either way without turning round.
void shuttle(engine::Scene& scene, std::string name, vec3 from, vec3 to, float tilt, engine::Color hull_colour) {
    // The two meshes are made on the first call and shared by later shuttles. Differences between
    // shuttles therefore belong in the scale and the material, not in the mesh.
    static const engine::MeshPtr body = make_sphere("Shuttle_Body", 1.0f, 8, 14);
    static const engine::MeshPtr glow = make_sphere("Shuttle_Glow", 0.45f, 6, 8);
    SceneObject& object = scene.create(std::move(name));
    SceneObject& hull = scene.create("Hull", &object);
    // Only the hull child is stretched. Scaling the shuttle object itself would also distort the
    // dome and the engine glows, which are its other children.
    hull.set_local_scale(vec3(3.2f, 0.7f, 0.9f));
    hull.add<engine::MeshRenderer>(body, material("Shuttle_Hull", engine::ShaderKind::lit, hull_colour));
    // Written upside down by the shuttle's orientation: the dome below the hull ends up on top.
    SceneObject& dome = scene.create("Dome", &object);
    dome.set_local_position(vec3(0.0f, -0.55f, 0.0f));
    dome.set_local_scale(vec3(0.9f, 0.6f, 0.7f));
    dome.add<engine::MeshRenderer>(body, material("Shuttle_Dome", engine::ShaderKind::lit, {0.55f, 0.8f, 1.0f, 1.0f},
                                                   vec3(0.1f, 0.2f, 0.3f)));
    // One glow at each end, at x = -3.1 and 3.1, keeps the shuttle symmetric, so it looks right in
    // both directions of flight.
    for (float side : {-1.0f, 1.0f}) {
        SceneObject& engine_glow = scene.create("Engine", &object);
        engine_glow.set_local_position(vec3(3.1f * side, 0.0f, 0.0f));
        engine_glow.add<engine::MeshRenderer>(glow, material("Shuttle_Engine", engine::ShaderKind::additive,
                                                             {1.0f, 0.7f, 0.3f, 0.9f}));
    }
    object.add<engine::RigidBody>();
    // ClickAndDrag carries the movement between the two end points; the rigid body is added to the
    // same object just before it.
    auto& motion = object.add<game::ClickAndDrag>();
    motion.InitialPosition = from;
    motion.FinalPosition = to;
    motion.Rotation = tilt;
    motion.FixedRotation = 0.0f;
    object.set_position(from);
}

// Creates the light settings, the camera and the models, and returns the two parents that the
// screens switch. It runs before the interface is built because the Screens value needs references
// to both of them.
Stage build_stage(engine::Scene& scene) {
    scene.render_settings().light_direction = glm::normalize(vec3(-0.35f, -0.55f, 0.75f));
    // Left alone, the menu only drifts (shuttles, the turning showcase, the background): half
    // the rate shows that as smoothly as a player looks at it, at half the drawing.
    scene.render_settings().calm_frame_rate = 30.0;
    SceneObject& camera = scene.create("Main Camera");
    camera.add<engine::Camera>().field_of_view = camera_fov;

    Stage stage;
    // The one-player showcase stands right of the buttons, above the ship's description.
    SceneObject& showcase = scene.create("Showcase");
    SceneObject& model = scene.create("Ship Model", &showcase);
    // The model's x offset of 400 is the same as that of the Description panel, which centres the
    // ship over its text. The panel's centre is at -185 and it is 200 high, so its top is at -85,
    // well below the model's 95.
    beside_interface(model, world_at({400.0f, 95.0f}, showcase_depth));
    stage.showcase = &showcase;

    // The two-player view: both ships above the two-player panel.
    SceneObject& two = scene.create("Two_Players_View");
    // Each ship is a holder with its own child named "Ship Model". The holder keeps the position
    // and the 0.62 scale, so whatever is put in the child inherits both. Player 1 stands at -330
    // and player 2 at 330.
    for (int p = 1; p <= 2; ++p) {
        SceneObject& ship = scene.create("Ship_" + std::to_string(p), &two);
        beside_interface(ship, world_at({p == 1 ? -330.0f : 330.0f, 250.0f}, showcase_depth));
        ship.set_local_scale(vec3(0.62f));
        scene.create("Ship Model", &ship);
    }
    // The menu opens on the one-player showcase. The view is switched on by the Two_Players button
    // and off again by Screens::close.
    two.set_active(false);
    stage.two_players = &two;

    // Both ends keep the same height and depth, so the path is level. At depth 150 the view
    // reaches about 54.6 units above and below the centre, which keeps heights of 44 and -47 near
    // the top and bottom edges.
    shuttle(scene, "Shuttle_1", vec3(20.0f, 44.0f, shuttle_depth), vec3(78.0f, 44.0f, shuttle_depth), 12.0f,
            {0.75f, 0.78f, 0.85f, 1.0f});
    shuttle(scene, "Shuttle_2", vec3(-25.0f, -47.0f, shuttle_depth), vec3(35.0f, -47.0f, shuttle_depth), 20.0f,
            {0.85f, 0.7f, 0.55f, 1.0f});
    return stage;
}

// Which of the menu's screens is up: the main screen, or one panel over it.
struct Screens {
    // These are references rather than plain pointers because copies of this value live on inside
    // button handlers. Each is checked before use, and an object that is gone is skipped.
    engine::Ref<SceneObject> main;
    engine::Ref<SceneObject> showcase;
    engine::Ref<SceneObject> two_players_view;

    // Leaves the two-player view as it is, so a caller that wants it must switch it on after this
    // call. It does not close another panel that is already open either; panels are meant to be
    // opened from the main screen.
    void open(SceneObject& panel) const {
        if (SceneObject* m = main.get()) m->set_active(false);
        if (SceneObject* s = showcase.get()) s->set_active(false);
        panel.set_active(true);
    }
    // Hides the two-player view whichever panel is closing, so that callers need not know if it
    // was showing. For the other panels this changes nothing, as the view is hidden already.
    void close(SceneObject& panel) const {
        panel.set_active(false);
        if (SceneObject* v = two_players_view.get()) v->set_active(false);
        if (SceneObject* m = main.get()) m->set_active(true);
        if (SceneObject* s = showcase.get()) s->set_active(true);
    }
};

// Describes a colour button without creating one: a clickable root with a rounded face stretched
// over it in a child named "Background". The result is handed to the GameManager, and the picker's
// buttons are made from it.
engine::ObjectTemplate colour_button_template(GameManagerRef manager) {
    engine::TemplateNode root("Color_Button");
    root.add<engine::RectLayout>();
    // The picker binds the sound and the colour itself; the scene adds the report.
    root.add<engine::Button>().on_click.push_back([manager] {
        // The manager is looked up at the click, and a click after it has gone reports nothing.
        if (game::GameManager* m = manager.get()) m->Firebase_Click("Colour");
    });
    engine::TemplateNode& background = root.add_child("Background");
    background.add<engine::RectLayout>().fill_parent();
    auto& face = background.add<engine::Image>();
    face.corner_radius = 10.0f;
    return engine::ObjectTemplate(std::move(root));
}

// The "Back" button of an overlay window, which closes it.
void add_back(engine::Scene& scene, SceneObject& panel, GameManagerRef gm, const Screens& screens) {
    // The handler keeps a checked reference, since the panel is a scene object that the button
    // does not own. The panel must have a child "Ventana", which is used without a check. The
    // button's name "Back" matters too: the Escape setup finds it by the path "Ventana/Back".
    engine::Ref<SceneObject> panel_ref(panel);
    menus::button(scene, *panel.find_child("Ventana"), "Back", "Back", Place{{0.0f, 0.0f}, {150.0f, 56.0f}, {220.0f, 62.0f}},
                  gm, "Back", [screens, panel_ref](game::GameManager&) {
                      if (SceneObject* p = panel_ref.get()) screens.close(*p);
                  });
}

// The bottom row of the main screen: settings, the privacy notice and quitting.
void build_corner_buttons(engine::Scene& scene, SceneObject& main, GameManagerRef gm, const Screens& screens,
                          SceneObject& settings, SceneObject& privacy) {
    engine::Ref<SceneObject> settings_ref(settings), privacy_ref(privacy);
    // Given a panel, returns a click handler that opens it. The outer call binds the panel, and
    // the inner function receives the GameManager that a menu button passes but does not need it.
    auto opens = [screens](engine::Ref<SceneObject> panel) {
        return [screens, panel](game::GameManager&) {
            if (SceneObject* p = panel.get()) screens.open(*p);
        };
    };
    // The x positions are centres, summed from the left margin of 64, the widths before and gaps
    // of 16. The three buttons cover 64 to 314, 330 to 490 and 506 to 646, so changing one width
    // means changing the sums of the buttons to its right.
    menus::button(scene, main, "Privacy_Policy", "Privacy_policy", Place{{0.0f, 0.0f}, {64.0f + 125.0f, 48.0f}, {250.0f, 46.0f}},
                  gm, "Privacy policy", opens(privacy_ref), 20.0f);
    menus::button(scene, main, "Settings", "Settings", Place{{0.0f, 0.0f}, {64.0f + 250.0f + 16.0f + 80.0f, 48.0f}, {160.0f, 46.0f}},
                  gm, "Settings", opens(settings_ref), 20.0f);
    menus::button(scene, main, "Quit", "Quit",
                  Place{{0.0f, 0.0f}, {64.0f + 250.0f + 16.0f + 160.0f + 16.0f + 70.0f, 48.0f}, {140.0f, 46.0f}}, gm, "Quit",
                  [](game::GameManager& m) { m.Quit_Game(); }, 20.0f);
}

// Fills the main group with the title and the column of mode buttons. The four panels must exist
// already, since the handlers take references to them here.
void build_main_screen(engine::Scene& scene, SceneObject& main, GameManagerRef gm, const Screens& screens,
                       SceneObject& missions, SceneObject& training, SceneObject& two_players, SceneObject& creator) {
    menus::text(scene, main, "Title", "Title", Place{{0.0f, 1.0f}, {64.0f + 330.0f, -92.0f}, {660.0f, 100.0f}}, 78.0f,
                ui::palette::accent, engine::TextAlign::left)
        .get<engine::Text>()
        .bold = true;
    menus::text(scene, main, "Tagline", "Tagline", Place{{0.0f, 1.0f}, {64.0f + 330.0f, -154.0f}, {660.0f, 34.0f}}, 24.0f,
                ui::palette::dim_text, engine::TextAlign::left);

    SceneObject& column = ui::group(scene, main, "Buttons", Place{{0.0f, 1.0f}, {64.0f + 170.0f, -376.0f}, {340.0f, 340.0f}});
    struct Entry {
        const char* name;
        const char* key;
        menus::Act act;
    };
    // The handlers outlive this function, so they copy these references instead of capturing the
    // parameters.
    engine::Ref<SceneObject> missions_ref(missions), training_ref(training), two_ref(two_players), creator_ref(creator);
    // Handlers that show data open their panel first and then ask the GameManager to fill it. The
    // key serves both as the caption's translation key and as the name reported for the click.
    const Entry entries[] = {
        {"Missions", "Missions",
         [screens, missions_ref](game::GameManager& m) {
             if (SceneObject* p = missions_ref.get()) screens.open(*p);
             m.Update_Missions_Menu();
         }},
        {"Training", "Training",
         [screens, training_ref](game::GameManager&) {
             if (SceneObject* p = training_ref.get()) screens.open(*p);
         }},
        {"Two_Players", "Two_players",
         [screens, two_ref](game::GameManager& m) {
             if (SceneObject* p = two_ref.get()) screens.open(*p);
             // Must follow open, which hides the one-player showcase but does not touch this view.
             // The update after it then works on ships that are showing.
             if (SceneObject* v = screens.two_players_view.get()) v->set_active(true);
             m.Update_2Players_Menu();
         }},
        {"Tutorial", "Tutorial", [](game::GameManager& m) { m.Open_Tutorial(); }},
        {"Replays", "Replays", [](game::GameManager& m) { m.scene().load(replays_scene_name); }},
        {"Creator", "Creator",
         [screens, creator_ref](game::GameManager& m) {
             if (SceneObject* p = creator_ref.get()) screens.open(*p);
             m.Update_Scenarios(0);
         }},
    };
    // Centre of the first button. Each button is 58 high and the step is 68, which leaves 10
    // between them: the six centres run 136, 68, 0, -68, -136, -204.
    float y = 136.0f;
    for (const Entry& e : entries) {
        menus::button(scene, column, e.name, e.key, Place{{0.5f, 0.5f}, {0.0f, y}, {340.0f, 58.0f}}, gm, e.key, e.act, 28.0f);
        y -= 68.0f;
    }
    menus::paint(*column.find_child("Missions"), menus::shade::primary);
}

// Builds what surrounds the ship showcase: the colour button with its hidden picker, and the
// description with the arrows that change class. All of it hangs below the main group, so it
// disappears with that group when a panel opens.
void build_showcase_panel(engine::Scene& scene, SceneObject& main, GameManagerRef gm) {
    // The picker hangs from 390 units above the bottom centre, right under its button.
    SceneObject& picker = ui::panel(scene, main, "Color_Picker", Place{{0.5f, 0.0f}, {105.0f, 300.0f}, {127.0f, 294.0f}},
                                    menus::shade::solid_panel);
    picker.get<engine::Image>().corner_radius = 12.0f;
    picker.set_active(false);
    engine::Ref<SceneObject> picker_ref(picker);
    // Shared by both class arrows. Closing a picker that is already closed does no harm.
    auto close_picker = [picker_ref] {
        if (SceneObject* p = picker_ref.get()) p->set_active(false);
    };

    SceneObject& colour = menus::button(scene, main, "Color", "Color", Place{{0.5f, 0.0f}, {105.0f, 426.0f}, {127.0f, 50.0f}},
                                        gm, "Colour picker", [picker_ref](game::GameManager& m) {
                                            // The handler passes the picker panel itself to the
                                            // GameManager, which fills it; nothing here adds
                                            // colours to it.
                                            if (SceneObject* p = picker_ref.get()) m.Update_Picker(*p);
                                        }, 22.0f);
    // The label moves right to make room for a dot of the colour flown now.
    colour.find_child("Background/Label")->get<engine::RectLayout>().set_anchored_position(vec3(12.0f, 0.0f, 0.0f));
    SceneObject& swatch = ui::group(scene, colour, "Swatch", Place{{0.0f, 0.5f}, {22.0f, 0.0f}, {20.0f, 20.0f}});
    auto& dot = swatch.add<engine::Image>();
    dot.corner_radius = 10.0f;
    // The dot lies on top of the button, so it must not catch the pointer, or clicks on it would
    // miss the button.
    dot.raycast_target = false;
    swatch.add<game::ColourSwatch>();

    SceneObject& description = ui::panel(scene, main, "Description", Place{{0.5f, 0.5f}, {400.0f, -185.0f}, {420.0f, 200.0f}});
    // The children of "Model" and "Characteristics" are both called "Description" and start empty.
    // Keep the two group names, as they are what tells the two labels apart.
    SceneObject& model = ui::group(scene, description, "Model", Place{{0.5f, 1.0f}, {0.0f, -40.0f}, {280.0f, 56.0f}});
    ui::label(scene, model, "Description", "", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 56.0f}}, 38.0f, ui::palette::accent)
        .get<engine::Text>()
        .bold = true;
    SceneObject& characteristics =
        ui::group(scene, description, "Characteristics", Place{{0.5f, 0.0f}, {0.0f, 62.0f}, {380.0f, 110.0f}});
    ui::label(scene, characteristics, "Description", "", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {380.0f, 110.0f}}, 22.0f,
              ui::palette::dim_text);
    // One pass for each direction: -1 makes the "<" button at x = -175 and 1 makes the ">" button
    // at x = 175. The handler hands the same number to the GameManager as the step.
    for (int step : {-1, 1}) {
        const bool next = step > 0;
        ui::button(scene, description, next ? "Next_Class" : "Previous_Class", next ? ">" : "<",
                   Place{{0.5f, 1.0f}, {next ? 175.0f : -175.0f, -40.0f}, {56.0f, 56.0f}},
                   menus::press(gm, next ? "Next ship" : "Previous ship",
                                [step, close_picker](game::GameManager& m) {
                                    // The picker's colours are those of the class it was opened for.
                                    close_picker();
                                    m.Set_Next_Spaceship_Class(step);
                                    // Comes after the class has changed, so that the showcase is
                                    // refreshed for the new class and not the one just left.
                                    m.Update_Spaceship_Showcase();
                                }),
                   30.0f);
    }
}

// Fills the missions window with one button for each mission, numbered from 1. The window is the
// panel's "Ventana" child, which must exist.
void build_missions(engine::Scene& scene, SceneObject& panel, GameManagerRef gm, const Screens& screens) {
    SceneObject& window = *panel.find_child("Ventana");
    SceneObject& grid = ui::group(scene, window, "Grid", Place{{0.5f, 0.5f}, {0.0f, 10.0f}, {1120.0f, 400.0f}});
    for (int n = 1; n <= mission_count; ++n) {
        const int column = (n - 1) % 7;
        const int line = (n - 1) / 7;
        // The lines stand apart enough for a row of stars under each button.
        const vec2 at{-480.0f + 160.0f * static_cast<float>(column), 128.0f - 128.0f * static_cast<float>(line)};
        const std::string name = "Mission " + std::to_string(n);
        // The same text is the object's name, its caption and the name reported for the click. The
        // number is captured by value because the loop variable is gone by the time of a click.
        SceneObject& button = ui::button(scene, grid, name, name, Place{{0.5f, 0.5f}, at, {148.0f, 100.0f}},
                                         menus::press(gm, name, [n](game::GameManager& m) { m.Open_Level(n); }), 24.0f);
        button.add<game::LockedMissionHint>().Mission = n;
        // The fewest shots it was won in, once it has been, and the stars they earned.
        ui::label(scene, button, "Best", "", Place{{0.5f, 0.0f}, {0.0f, 18.0f}, {140.0f, 24.0f}}, 18.0f, ui::palette::accent);
        // The lines are 128 apart and the buttons 100 high, which leaves 28 between them. The
        // stars, 22 high and centred 14 below the button, take up the part from 3 to 25.
        star_row(scene, button, Place{{0.5f, 0.0f}, {0.0f, -14.0f}, {72.0f, 22.0f}});
    }
    add_back(scene, panel, gm, screens);
}

void build_creator_list(engine::Scene& scene, SceneObject& panel, GameManagerRef gm, const Screens& screens) {
    SceneObject& window = *panel.find_child("Ventana");
    // The height of 0 is a placeholder: scenario_list works out its own height and uses only the
    // width given here.
    menus::scenario_list(scene, window, Place{{0.5f, 0.5f}, {0.0f, 20.0f}, {1000.0f, 0.0f}}, menus::ScenarioListKind::manage,
                         gm, false);
    add_back(scene, panel, gm, screens);
    // Passes -1 where the rows of the list pass their place counted from 0, so the GameManager can
    // tell a new scenario from an existing one.
    SceneObject& fresh = menus::button(scene, window, "New_Scenario", "New_scenario",
                                       Place{{1.0f, 0.0f}, {-170.0f, 56.0f}, {260.0f, 62.0f}}, gm, "New scenario",
                                       [](game::GameManager& m) { m.Open_Creator(-1); }, 26.0f);
    menus::paint(fresh, menus::shade::primary);
    // Fits between the two other buttons at the bottom of the window, which is 1100 wide: Back
    // ends at 260, this covers 350 to 750, and New_Scenario starts at 800.
    menus::undo_removal(scene, window, Place{{0.5f, 0.0f}, {0.0f, 56.0f}, {400.0f, 62.0f}}, gm);
    // Whenever the panel first shows, also when the menu opens on it, the list is read anew.
    panel.add<game::StartAction>([gm] {
        if (game::GameManager* m = gm.get()) m->Update_Scenarios(0);
    });
}

}  // namespace

// The order matters: the GameManager comes first because widgets take a reference to it, then the
// stage and the empty main group, then the panels, and last the main screen's contents, which
// refer to the panels.
void build_menu_scene(engine::Scene& scene) {
    SceneObject& holder = scene.create(game::names::game_manager);
    auto& gm = holder.add<game::GameManager>();
    const GameManagerRef gm_ref(gm);
    gm.Color_Button = colour_button_template(gm_ref);
    holder.add<game::MenuManager>();

    const Stage stage = build_stage(scene);
    SceneObject& canvas = ui::canvas(scene, "Canvas");
    SceneObject& main = ui::group(scene, canvas, "Main", Place{});
    main.get<engine::RectLayout>().fill_parent();

    // Holds copies of the references, and handlers copy it in turn, so it has to be complete
    // before the first panel is built.
    Screens screens{engine::Ref<SceneObject>(main), engine::Ref<SceneObject>(stage.showcase),
                    engine::Ref<SceneObject>(stage.two_players)};
    SceneObject& missions = overlay_window(scene, canvas, "Missions_Menu", "Missions", {1200.0f, 600.0f});
    build_missions(scene, missions, gm_ref, screens);

    // The panel is looked up by name at the click because its builder needs this handler before
    // the panel exists. The name is kept as a bare pointer, so pass a string literal or another
    // text that lives as long as the program.
    auto back_from = [screens](const char* name) {
        return [screens, name](game::GameManager& m) {
            if (SceneObject* p = m.scene().find_by_name(name)) screens.close(*p);
            // The two-player view took the showcase's model; the main screen shows its own again.
            m.Update_Spaceship_Showcase();
        };
    };
    NewGamePanel training =
        build_new_game_panel(scene, canvas, "Training_Menu", NewGameVariant::training, gm_ref, back_from("Training_Menu"));
    NewGamePanel two_players = build_new_game_panel(scene, canvas, "Two_Players_Menu", NewGameVariant::two_players, gm_ref,
                                                    back_from("Two_Players_Menu"));
    // The three texts meet without overlapping: "VS" covers -60 to 60, Player_1 is aligned right
    // and ends at -60, and Player_2 is aligned left and starts at 60. The group's y of 250 is also
    // the height at which the two ships stand.
    SceneObject& versus = ui::group(scene, *two_players.panel, "Versus", Place{{0.5f, 0.5f}, {0.0f, 250.0f}, {1200.0f, 200.0f}});
    menus::text(scene, versus, "Player_1", "Player_1", Place{{0.5f, 0.5f}, {-60.0f - 120.0f, 0.0f}, {240.0f, 50.0f}}, 32.0f,
                ui::palette::text, engine::TextAlign::right);
    menus::text(scene, versus, "VS", "Versus", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 60.0f}}, 40.0f, ui::palette::accent);
    menus::text(scene, versus, "Player_2", "Player_2", Place{{0.5f, 0.5f}, {60.0f + 120.0f, 0.0f}, {240.0f, 50.0f}}, 32.0f,
                ui::palette::text, engine::TextAlign::left);
    gm.New_Game_Menu = training.panel;

    SceneObject& creator = overlay_window(scene, canvas, creator_menu_name, "Creator", {1100.0f, 560.0f});
    build_creator_list(scene, creator, gm_ref, screens);

    SceneObject& settings = settings::build_settings_screen(scene, canvas, gm_ref);
    // The settings screen is built elsewhere but gets the same Back button, so it too must have a
    // "Ventana" child.
    add_back(scene, settings, gm_ref, screens);
    SceneObject& privacy = overlay_window(scene, canvas, "Privacy_Menu", "Privacy_policy", {1000.0f, 600.0f});
    settings::add_privacy_notice(scene, privacy, gm_ref);
    add_back(scene, privacy, gm_ref, screens);

    build_main_screen(scene, main, gm_ref, screens, missions, *training.panel, *two_players.panel, creator);
    build_corner_buttons(scene, main, gm_ref, screens, settings, privacy);
    build_showcase_panel(scene, main, gm_ref);

    // Escape goes back one level: an open panel to the main screen, an open colour picker shut.
    auto& escape = holder.add<engine::EscapeBack>();
    // The picker is registered together with the button that opens it. Both are found by name and
    // used without a check, so build_showcase_panel must have run.
    escape.add(*main.find_child("Color_Picker"), *main.find_child("Color"));
    // Escape uses each panel's own Back button and so does the same as a click on it, including
    // the showcase refresh in the training and two-player panels. A new panel needs an entry here
    // and a button at this path.
    for (const std::string panel :
         {"Missions_Menu", "Training_Menu", "Two_Players_Menu", creator_menu_name, "Settings_Menu", "Privacy_Menu"})
        escape.add(*canvas.find_child(panel + "/Ventana/Back"));

    // Back from the creator: the menu opens on the panel the player left for it.
    const std::string route = game::MenuRoute::take(scene);
    // An empty route leaves the main screen up, and a name with no matching panel is ignored. Only
    // open runs here, without the updates a main-screen button would add; the creator's panel
    // fills its list through its StartAction.
    if (!route.empty())
        if (SceneObject* panel = canvas.find_child(route)) screens.open(*panel);
}

}  // namespace content
