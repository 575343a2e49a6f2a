#include "content/new_game_panel.hpp"

#include <algorithm>
#include <string_view>

#include "content/art/art_library.hpp"
#include "content/art/sprite_textures.hpp"
#include "engine/scene/scene.hpp"
#include "game/battle/game_manager.hpp"
#include "game/ui/difficulty_description.hpp"
#include "game/ui/selector.hpp"

namespace content {

namespace {

using engine::SceneObject;
using engine::vec2;
using ui::Place;

const char* title_key(NewGameVariant variant) {
    switch (variant) {
        case NewGameVariant::training: return "Training";
        case NewGameVariant::two_players: return "Two_players";
        case NewGameVariant::battle: return "New_match";
    }
    return "";
}

const char* play_click(NewGameVariant variant) {
    switch (variant) {
        case NewGameVariant::training: return "Play training";
        case NewGameVariant::two_players: return "Play two players";
        case NewGameVariant::battle: return "Play again";
    }
    return "";
}

/// Puts an image on a plate whose brightest part is `level` of its colour, and brightens the
/// colour as far as it goes so that the image looks as before until a tint replaces it.
template <class Picture>
void on_plate(Picture& image, const engine::TexturePtr& plate, float level) {
    image.texture = plate;
    const float top = std::max({image.color.r, image.color.g, image.color.b, level});
    const float gain = 1.0f / top;
    image.color = engine::Color{image.color.r * gain, image.color.g * gain, image.color.b * gain, image.color.a};
}

bool is_face(std::string_view name) {
    return name == "Background" || name == "Field_Image" || name == "L_Button" || name == "R_Button";
}

bool is_frame(std::string_view name) {
    return name == "Ventana" || name == "Random_Hint" || name == "Scenario_Selector" || name == "ScenarioList";
}

/// The round's colour tints this window after a training or two-player round: its frames go on
/// the dark window plate and its faces on the button plate, so that every text stays readable
/// in any tint.
void put_on_plates(SceneObject& o) {
    const art::ArtLibrary& library = art::art();
    if (auto* image = o.find<engine::Image>()) {
        if (is_frame(o.name())) on_plate(*image, library.window_plate, art::tinted_window_level);
        else if (is_face(o.name())) {
            on_plate(*image, library.color_button, art::tinted_face_level);
            // The plate is dark enough for the light text in any tint, a bright face painted
            // before included.
            if (SceneObject* label = o.find_child("Label"))
                if (auto* caption = label->find<engine::Text>()) caption->color = ui::palette::text;
        }
    }
    for (SceneObject* child : o.children()) put_on_plates(*child);
}

}  // namespace

NewGamePanel build_new_game_panel(engine::Scene& scene, SceneObject& canvas, std::string name, NewGameVariant variant,
                                  menus::GameManagerRef manager, menus::Act on_back) {
    NewGamePanel out;
    SceneObject& panel = ui::group(scene, canvas, std::move(name), Place{});
    panel.get<engine::RectLayout>().fill_parent();
    // The shade over what is behind also keeps the pointer off it while the panel is up.
    const bool two_players = variant == NewGameVariant::two_players;
    // The two ships above the two-player window are models behind the interface: no shade
    // over them. The clear cover still keeps the pointer off what is behind.
    panel.add<engine::Image>().color = two_players ? engine::Color{0.0f, 0.0f, 0.0f, 0.0f} : menus::shade::overlay;
    out.panel = &panel;

    // The two-player window sits lower: both ships are shown above it.
    const vec2 window_size = two_players ? vec2(1100.0f, 500.0f) : vec2(1100.0f, 580.0f);
    const vec2 window_at = two_players ? vec2(0.0f, -100.0f) : vec2(0.0f, -10.0f);
    SceneObject& window = ui::panel(scene, panel, "Ventana", Place{{0.5f, 0.5f}, window_at, window_size});
    const float top = window_size.y * 0.5f;

    menus::text(scene, window, "Tittle", title_key(variant), Place{{0.5f, 1.0f}, {0.0f, -46.0f}, {900.0f, 60.0f}}, 46.0f,
                ui::palette::accent);

    // Left column: the selectors, one under the other.
    const float column_x = -270.0f;
    float row = top - 140.0f;
    const vec2 selector_size{440.0f, 96.0f};
    if (variant != NewGameVariant::two_players) {
        game::Selector& difficulty = menus::selector(scene, window, "Difficulty_Selector", "Difficulty",
                                                     {"0", "1", "2", "3", "4", "5"},
                                                     Place{{0.5f, 0.5f}, {column_x, row}, selector_size}, manager);
        // What the chosen level does, in words, in the gap under the selector.
        ui::label(scene, difficulty.object(), "Description", "", Place{{0.5f, 0.0f}, {0.0f, -11.0f}, {selector_size.x, 22.0f}},
                  18.0f, ui::palette::dim_text)
            .add<game::DifficultyDescription>();
        if (variant == NewGameVariant::battle) {
            // Two-player rounds have no computer: the difficulty is there but out of reach.
            SceneObject& cover = ui::group(scene, window, "Difficulty_Deactivate",
                                           Place{{0.5f, 0.5f}, {column_x, row}, {selector_size.x + 24.0f, selector_size.y + 12.0f}});
            auto& veil = cover.add<engine::Image>();
            veil.color = engine::Color{0.04f, 0.05f, 0.09f, 0.88f};
            veil.corner_radius = 12.0f;
            menus::text(scene, cover, "Label", "No_computer", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {selector_size.x, 40.0f}}, 22.0f,
                        ui::palette::dim_text);
            cover.set_active(false);
            out.difficulty_cover = &cover;
        }
        row -= 116.0f;
    }
    menus::selector(scene, window, "Illumination_Selector", "Illumination", {"Lit", "Dark"},
                    Place{{0.5f, 0.5f}, {column_x, row}, selector_size}, manager);
    row -= 116.0f;
    game::Selector& battlefield = menus::selector(scene, window, "Game_Selector", "Battlefield", {"Random", "Custom"},
                                                  Place{{0.5f, 0.5f}, {column_x, row}, selector_size}, manager);
    battlefield.Type_Selector = true;

    // Right column: what the battlefield will be. The random hint lies under the scenario list,
    // which covers it while "Custom" is chosen.
    const float list_top = top - 92.0f;
    const float list_height = 4.0f * 58.0f + 14.0f + 44.0f + 14.0f;
    const vec2 list_at{270.0f, list_top - list_height * 0.5f};
    SceneObject& hint = ui::panel(scene, window, "Random_Hint", Place{{0.5f, 0.5f}, list_at, {480.0f, list_height}},
                                  menus::shade::solid_panel);
    menus::text(scene, hint, "Label", "Random_hint", Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 200.0f}}, 26.0f,
                ui::palette::dim_text);
    SceneObject& list = menus::scenario_list(scene, window, Place{{0.5f, 0.5f}, list_at, {480.0f, 0.0f}},
                                             menus::ScenarioListKind::choose, manager, true);
    battlefield.Activate = &list;

    menus::button(scene, window, "Back", "Back", Place{{0.0f, 0.0f}, {150.0f, 56.0f}, {220.0f, 62.0f}},
                                      manager, "Back", std::move(on_back));
    SceneObject& play = menus::button(scene, window, "Play", "Play", Place{{1.0f, 0.0f}, {-150.0f, 56.0f}, {220.0f, 62.0f}},
                                      manager, play_click(variant), [](game::GameManager& m) { m.Play_New_Game(); }, 30.0f);
    menus::paint(play, menus::shade::primary);
    put_on_plates(window);

    panel.set_active(false);
    return out;
}

}  // namespace content
