// Colour-blind safe colours in the real battle: with the setting on, the ships, their shots and
// traces, and the computer's, wear the safe palette (whose colours the colour vision check
// keeps apart); with it off, the ordinary one.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "content/art/art_library.hpp"
#include "content/art/safe_palette.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/app/object_names.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "support/game.hpp"

namespace {

using content::art::art;
using content::art::Colours;
using test::Game;

// A null object, a missing renderer or a missing material all give transparent black, so a failed
// child lookup reaches the comparison as a colour instead of being dereferenced.
engine::Color colour_of(const engine::SceneObject* o) {
    const auto* renderer = o != nullptr ? o->find<engine::MeshRenderer>() : nullptr;
    return renderer != nullptr && renderer->material ? renderer->material->color : engine::Color{0, 0, 0, 0};
}

// The model needs at least one part, and that part a material; the colours of later parts play no
// role.
engine::Color first_part_colour(const content::art::Model& model) { return model.parts.front().material->color; }

// Exact on all four channels, alpha included, with no tolerance: a colour has to reach the scene
// unchanged to match.
bool same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether some trace dot on the field has this colour.
bool dot_of(Game& game, engine::Color colour) {
    for (engine::SceneObject* dot : game.tagged(game::tags::trace_dot))
        if (same(colour_of(dot), colour)) return true;
    return false;
}

}  // namespace

TEST(ColourBlindPlay, ArtOfTheSafeSetIsTheCheckedPalette) {
    // Entries are paired by position, so the art's safe colours must keep the order of the palette
    // texts.
    for (std::size_t k = 0; k < content::art::safe_ship_color_texts.size(); ++k)
        EXPECT_TRUE(same(art().safe_colors[k].color, content::art::palette_color(content::art::safe_ship_color_texts[k]))) << k;
    EXPECT_TRUE(same(art().safe_computer.color, content::art::palette_color(content::art::safe_computer_color_text)));
}

TEST(ColourBlindPlay, ShipsShotsAndTracesWearTheChosenColours) {
    struct Case {
        bool safe;
        int level;  // -2 two players, -1 training against the computer
    };
    // Both modes run with the setting off as well as on, so a palette that ignored the setting
    // would fail half of the cases.
    const Case cases[] = {{false, -2}, {true, -2}, {false, -1}, {true, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.safe ? "safe" : "ordinary") + " colours, mode " + std::to_string(c.level));
        Game game{test::battle_setup()};
        // This has to be stored before the battle is opened below, so that the ships are already
        // built with the setting on.
        if (c.safe) game.data.write("Player_Preferences.json", R"({"Colour_Blind":true})");
        // One layout without planets, which custom scenario 0 then selects.
        game.save_layouts({{}});
        // A computer of level 1 shoots at random.
        game.open_battle({.level = c.level, .ai_level = 1, .custom_scenario = 0});
        const Colours set = c.safe ? Colours::safe : Colours::ordinary;

        auto& ship = game.ship(1)->get<game::GO_Spaceship_Playable>();
        // The colour index is read from the ship itself, so the expectations follow whichever
        // colour it was given.
        const auto k = static_cast<std::size_t>(ship.Color_Number);
        const std::size_t ship_class = static_cast<std::size_t>(game.app().Settings.Ship_1_Settings.Spaceship_Class);
        EXPECT_TRUE(same(colour_of(game.ship(1)->find_child("Model/Hull")),
                         first_part_colour(art().ship_classes[ship_class].variants_in(set)[k])));
        EXPECT_TRUE(same(colour_of(game.ship(1)->find_child("Aura/Ring")), first_part_colour(art().colors_in(set)[k].aura)));

        // Straight up the field, where nothing stands: the shot flies and drops its dots.
        game.wait_until_ready(1);
        game.aim_and_fire(1, 90.0f, 3.0f);
        const engine::Color own_dot = first_part_colour(art().colors_in(set)[k].trace(content::art::TraceShape::dot));
        // The wait ends at the first matching dot or after 120 frames, two seconds at 60 a second;
        // the check is repeated afterwards because running out of frames also ends it.
        game.run_until([&] { return dot_of(game, own_dot); }, 120);
        EXPECT_TRUE(dot_of(game, own_dot));

        if (c.level == -2) {
            auto& other = game.ship(2)->get<game::GO_Spaceship_Playable>();
            // Dots of the first ship may still lie on the field, so the search goes by the second
            // ship's own colour number. The shape only picks the model to read the colour from.
            const engine::Color other_dot = first_part_colour(art().colors_in(set)[static_cast<std::size_t>(other.Color_Number)].trace(content::art::TraceShape::ring));
            game.wait_until_ready(2);
            game.aim_and_fire(2, 90.0f, 3.0f);
            game.run_until([&] { return dot_of(game, other_dot); }, 120);
            EXPECT_TRUE(dot_of(game, other_dot));
        } else {
            EXPECT_TRUE(same(colour_of(game.computer_ship()->find_child("Model/Hull")),
                             first_part_colour(art().enemy_ship_in(set))));
            const engine::Color computer_dot = first_part_colour(art().computer_colour(set).trace(content::art::TraceShape::diamond));
            // Nothing here fires for the computer: it has to take its turn by itself, hence 1200
            // frames instead of 120.
            game.run_until([&] { return dot_of(game, computer_dot); }, 1200);
            EXPECT_TRUE(dot_of(game, computer_dot)) << "the computer fired no shot of its colour";
        }
    }
}
