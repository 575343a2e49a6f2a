#include "content/battle_scene.hpp"

#include <string>

#include "content/art/art_library.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/battle_pause_control.hpp"
#include "content/field_view.hpp"
#include "content/fog_plane.hpp"
#include "content/new_game_panel.hpp"
#include "content/replay_bar.hpp"
#include "content/settings_screen.hpp"
#include "content/star_row.hpp"
#include "content/templates/battle_templates.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/battle/game_manager.hpp"
#include "game/battle/owed_shots.hpp"
#include "game/replay/watch_again.hpp"
#include "game/ui/localized_text.hpp"

namespace content {

namespace {

using engine::SceneObject;
using engine::vec2;
using engine::vec3;

const engine::Color panel_text{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color neutral{0.35f, 0.55f, 0.85f, 1.0f};

/// A widget at a fixed size, its pivot `position` UI units from the anchor point in its parent.
SceneObject& widget(engine::Scene& scene, SceneObject& parent, const std::string& name, vec2 anchor, vec2 position,
                    vec2 size) {
    SceneObject& o = scene.create(name, &parent);
    auto& layout = o.add<engine::RectLayout>();
    layout.set_anchor(anchor);
    layout.pivot = anchor;
    layout.size = size;
    o.set_local_position(vec3(position, 0.0f));
    return o;
}

engine::Text& label(SceneObject& o, const std::string& value, float font_size, bool bold = false) {
    auto& text = o.add<engine::Text>();
    text.text = value;
    text.font_size = font_size;
    text.bold = bold;
    text.color = panel_text;
    return text;
}

/// A button with a tinted "Background" image and a "Label" text under it.
SceneObject& button(engine::Scene& scene, SceneObject& parent, const std::string& name, vec2 anchor, vec2 position,
                    vec2 size, const std::string& text) {
    SceneObject& b = widget(scene, parent, name, anchor, position, size);
    b.add<engine::Button>();
    SceneObject& background = widget(scene, b, "Background", vec2(0.5f), vec2(0.0f), size);
    auto& image = background.add<engine::Image>();
    image.color = neutral;
    image.texture = art::art().color_button;
    image.corner_radius = 12.0f;
    SceneObject& caption = widget(scene, background, "Label", vec2(0.5f), vec2(0.0f), size);
    label(caption, text, 26.0f, true);
    return b;
}

void build_field(engine::Scene& scene) {
    SceneObject& camera = build_field_camera(scene);
    // The fog of dark battles; the battle controller shows it only when the round is dark.
    build_fog_of_war(scene, camera);

    // The camera sees x from about -50 to 50 and z from -8 to 48; a shot leaves the field a few
    // units past the edge of the screen.
    SceneObject& boundary = scene.create(game::tags::boundary);
    boundary.set_tag(game::tags::boundary);
    // Tall enough to hold the camera too: a pointer's ray then starts inside the box and meets
    // what is on the field, not the box's lid.
    boundary.set_position(vec3(0.0f, 30.0f, 20.0f));
    // It holds every shot in flight: each meets it directly rather than as a broadphase pair.
    boundary.add<engine::CollisionVolume>(engine::CollisionVolume::box(vec3(56.0f, 40.0f, 34.0f))).encloses = true;

    build_pick_surface(scene);
}

void build_displays(engine::Scene& scene, SceneObject& canvas) {
    SceneObject& score = widget(scene, canvas, "Score", vec2(0.5f, 1.0f), vec2(0.0f, -16.0f), vec2(220.0f, 70.0f));
    // A dim pill behind the number keeps it readable over a bright planet near the top.
    auto& plate = widget(scene, score, "Plate", vec2(0.5f), vec2(0.0f), vec2(112.0f, 60.0f)).add<engine::Image>();
    plate.color = engine::Color{0.07f, 0.09f, 0.18f, 0.6f};
    plate.corner_radius = 30.0f;
    plate.raycast_target = false;
    SceneObject& score_label = widget(scene, score, "Puntuacion_label", vec2(0.5f), vec2(0.0f), vec2(220.0f, 70.0f));
    label(score_label, "", 22.0f);
    SceneObject& score_value = widget(scene, score_label, "Puntuacion_value", vec2(0.5f), vec2(0.0f), vec2(220.0f, 70.0f));
    label(score_value, "0", 44.0f, true);

    widget(scene, canvas, "Lives_Counter_1", vec2(0.0f, 1.0f), vec2(20.0f, -10.0f), vec2(200.0f, 80.0f));
    widget(scene, canvas, "Lives_Counter_2", vec2(1.0f, 1.0f), vec2(-20.0f, -10.0f), vec2(200.0f, 80.0f));
    // Under each row of lives, the double and traceless shots its player is still owed.
    for (int player = 1; player <= 2; ++player) {
        const bool left = player == 1;
        SceneObject& owed = widget(scene, canvas, "Owed_Shots_" + std::to_string(player), vec2(left ? 0.0f : 1.0f, 1.0f),
                                   vec2(left ? 20.0f : -20.0f, -92.0f), vec2(300.0f, 30.0f));
        label(owed, "", 20.0f).align = left ? engine::TextAlign::left : engine::TextAlign::right;
        owed.add<game::OwedShots>().Player = player;
    }
}

SceneObject& build_end_game_menu(engine::Scene& scene, SceneObject& canvas, engine::Ref<game::GameManager> gm) {
    SceneObject& panel = widget(scene, canvas, "End_Game_Menu", vec2(0.5f), vec2(0.0f), vec2(1280.0f, 720.0f));
    panel.get<engine::RectLayout>().fill_parent();
    // A shade over the field that also keeps the pointer off it while the panel is up.
    panel.add<engine::Image>().color = engine::Color{0.0f, 0.0f, 0.0f, 0.45f};

    SceneObject& window = widget(scene, panel, "Ventana", vec2(0.5f), vec2(0.0f), vec2(620.0f, 550.0f));
    auto& window_image = window.add<engine::Image>();
    window_image.color = neutral;
    // The winner's colour tints a dark plate, so that the buttons, tinted the same over a plate
    // with a bright rim, stand out from it.
    window_image.texture = art::art().window_plate;
    window_image.corner_radius = 24.0f;
    label(widget(scene, window, "Tittle", vec2(0.5f, 1.0f), vec2(0.0f, -24.0f), vec2(560.0f, 70.0f)), "", 54.0f, true);
    label(widget(scene, window, "SubTittle", vec2(0.5f, 1.0f), vec2(0.0f, -96.0f), vec2(560.0f, 44.0f)), "", 30.0f);
    label(widget(scene, window, "Shots", vec2(0.5f, 1.0f), vec2(0.0f, -142.0f), vec2(560.0f, 36.0f)), "", 26.0f);
    // A mission won: the stars of its best, on a line of their own under the shots.
    star_row(scene, window, ui::Place{{0.5f, 1.0f}, {0.0f, -200.0f}, {138.0f, 36.0f}});

    SceneObject& buttons = widget(scene, window, "Buttons", vec2(0.5f, 0.0f), vec2(0.0f, 24.0f), vec2(560.0f, 290.0f));
    const char* defaults[4] = {"Resume", "Restart", "Next_level", "Main_menu"};
    for (int k = 1; k <= 4; ++k) {
        const float y = -static_cast<float>(k - 1) * 72.0f;
        button(scene, buttons, "Button_" + std::to_string(k), vec2(0.5f, 1.0f), vec2(0.0f, y), vec2(420.0f, 60.0f),
               defaults[k - 1]);
    }
    // "Resume" also hides the panel; the battle controller only resumes the game.
    engine::Ref<SceneObject> panel_ref(panel);
    panel.find_child("Ventana/Buttons/Button_1")->get<engine::Button>().on_click.push_back([gm, panel_ref] {
        if (gm && panel_ref) gm->Change_Object_Status(*panel_ref);
    });
    SceneObject& watch = button(scene, window, "Watch_Again", vec2(1.0f, 1.0f), vec2(-16.0f, -16.0f), vec2(170.0f, 40.0f), "");
    if (SceneObject* caption = watch.find_child("Background/Label")) {
        caption->get<engine::Text>().font_size = 18.0f;
        caption->add<game::LocalizedText>().key = "Watch_again";
    }
    auto& watch_again = window.add<game::replay::WatchAgain>();
    watch_again.Button = &watch;
    watch_again.Game_Manager = gm;
    engine::Ref<game::replay::WatchAgain> watch_ref(watch_again);
    watch.get<engine::Button>().on_click.push_back([watch_ref] { if (watch_ref) watch_ref->Watch(); });
    watch.set_active(false);
    panel.set_active(false);
    return panel;
}

// The pause panel's way to the settings screen, and the screen's way back to the paused battle.
void build_pause_settings(engine::Scene& scene, SceneObject& canvas, SceneObject& pause_panel,
                          engine::Ref<game::GameManager> gm, game::BattlePauseControl& pause) {
    engine::Ref<game::BattlePauseControl> pause_ref(pause);
    SceneObject& open = button(scene, *pause_panel.find_child("Ventana"), "Settings", vec2(0.0f, 1.0f), vec2(16.0f, -16.0f),
                               vec2(170.0f, 40.0f), "");
    if (SceneObject* caption = open.find_child("Background/Label")) {
        caption->get<engine::Text>().font_size = 18.0f;
        caption->add<game::LocalizedText>().key = "Settings";
    }
    open.get<engine::Button>().on_click.push_back([pause_ref] { if (pause_ref) pause_ref->open_settings(); });
    open.set_active(false);

    SceneObject& screen = settings::build_settings_screen(scene, canvas, gm);
    menus::button(scene, *screen.find_child("Ventana"), "Back", "Back", ui::Place{{0.0f, 0.0f}, {150.0f, 56.0f}, {220.0f, 62.0f}},
                  gm, "Back", [pause_ref](game::GameManager&) { if (pause_ref) pause_ref->close_settings(); });
    pause.Settings_Button = &open;
    pause.Settings_Screen = &screen;
}

}  // namespace

void build_battle_scene(engine::Scene& scene) {
    SceneObject& holder = scene.create(game::names::game_manager);
    auto& gm = holder.add<game::GameManager>();
    engine::Ref<game::GameManager> gm_ref(gm);
    auto& pause = holder.add<game::BattlePauseControl>();
    engine::Ref<game::BattlePauseControl> pause_ref(pause);

    build_field(scene);
    // The art's light comes in low from one side, so that planets show a terminator.
    const art::LightingArt& light = art::art().lighting;
    scene.render_settings().light_direction = light.light_direction;
    scene.render_settings().light_color = light.light_color;
    scene.render_settings().ambient = light.ambient;
    scene.render_settings().shown_later = shown_later_in_battle();

    SceneObject& canvas = scene.create("Canvas");
    canvas.add<engine::Canvas>();
    build_displays(scene, canvas);
    build_replay_bar(scene, canvas);

    SceneObject& pause_button = widget(scene, canvas, "Pause_Button", vec2(1.0f, 0.0f), vec2(-20.0f, 20.0f),
                                       vec2(72.0f, 72.0f));
    auto& pause_image = pause_button.add<engine::Image>();
    pause_image.color = engine::Color{1.0f, 1.0f, 1.0f, 0.35f};
    pause_image.corner_radius = 36.0f;
    label(widget(scene, pause_button, "Label", vec2(0.5f), vec2(0.0f), vec2(72.0f, 72.0f)), "II", 34.0f, true);
    pause_button.add<engine::Button>().on_click.push_back([pause_ref] { if (pause_ref) pause_ref->request_pause(); });
    // Over the field the arrows aim: the keys reach the pause panel through Escape instead.
    pause_button.add<engine::PointerOnly>();

    const NewGamePanel new_game = build_new_game_panel(scene, canvas, "New_Game_Menu", NewGameVariant::battle, gm_ref,
                                                       [](game::GameManager& m) { m.Open_Main_Menu(); });
    SceneObject& end_game = build_end_game_menu(scene, canvas, gm_ref);
    gm.End_Game_Menu = &end_game;
    gm.New_Game_Menu = new_game.panel;
    gm.Difficulty_Deactivate = new_game.difficulty_cover;
    build_pause_settings(scene, canvas, end_game, gm_ref, pause);
}

}  // namespace content
