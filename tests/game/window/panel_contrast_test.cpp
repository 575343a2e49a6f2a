// The panels that take the round's colour, drawn in a real window in every ship colour: each
// text on them stands out from what is drawn behind it at 4.5:1 or better.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "content/catalogue.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game_window.hpp"

namespace {

using window_test::GameWindow;

constexpr double least_contrast = 4.5;

// A shot straight at the computer's ship across an empty field.
const std::string won_round =
    "60 field-down -27 21\n"
    "61 field-move 9 21\n"
    "62 field-up 9 21\n";

/// The contrast of a text with what is behind it: the glyphs' most distinct pixels against
/// the middle shade of the text's box (most of a box is background). The box loses its edges,
/// where a button's rim may lie.
double text_contrast(const window_test::Frame& frame, const engine::ScreenRect& box) {
    const int x0 = std::max(0, static_cast<int>(box.x + 10.0f));
    const int x1 = std::min(frame.width, static_cast<int>(box.x + box.width - 10.0f));
    const int y0 = std::max(0, static_cast<int>(box.y + box.height * 0.2f));
    const int y1 = std::min(frame.height, static_cast<int>(box.y + box.height * 0.8f));
    std::vector<double> shades;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) shades.push_back(frame.luminance(x, y));
    if (shades.size() < 50) return 21.0;
    std::sort(shades.begin(), shades.end());
    const double behind = shades[shades.size() / 2];
    const double darkest = shades[shades.size() / 200];
    const double brightest = shades[shades.size() - 1 - shades.size() / 200];
    return std::max(window_test::contrast_ratio(behind, darkest), window_test::contrast_ratio(behind, brightest));
}

struct Drawn {
    engine::SceneObject* object;
    bool text;
};

void in_draw_order(engine::SceneObject& o, std::vector<Drawn>& out) {
    if (!o.active_self()) return;
    const bool text = o.find<engine::Text>() != nullptr && !o.get<engine::Text>().text.empty();
    if (text || o.find<engine::Image>() != nullptr) out.push_back({&o, text});
    for (engine::SceneObject* child : o.children()) in_draw_order(*child, out);
}

bool contains(const engine::ScreenRect& r, engine::vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

/// The least contrast of the texts shown on `panel`, leaving out texts that a later image
/// covers; `worst` names the text.
double least_text_contrast(GameWindow& window, engine::SceneObject& panel, std::string& worst) {
    std::vector<Drawn> drawn;
    in_draw_order(panel, drawn);
    double least = 21.0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].text) continue;
        const engine::ScreenRect box = window.rect(*drawn[i].object);
        const engine::vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
        const bool covered = std::any_of(drawn.begin() + static_cast<long>(i) + 1, drawn.end(), [&](const Drawn& d) {
            return !d.text && contains(window.rect(*d.object), centre);
        });
        if (covered) continue;
        const double contrast = text_contrast(window.frame(), box);
        if (contrast < least) {
            least = contrast;
            worst = drawn[i].object->name() + " \"" + drawn[i].object->get<engine::Text>().text + "\"";
        }
    }
    return least;
}

struct TintedPanel {
    const char* panel;
    const char* then;
};

class PanelContrast : public testing::TestWithParam<TintedPanel> {};

TEST_P(PanelContrast, EveryTextReadsAtFourAndAHalfToOneInEveryShipColour) {
    const TintedPanel& p = GetParam();
    for (std::size_t colour = 0; colour < std::size(content::ship_colours); ++colour) {
        GameWindow window;
        window.write("Player_Settings.json",
                     "{\"Ship_1_Settings\":{\"Spaceship_Class\":0,\"Spaceship_Color\":" + std::to_string(colour) + "}}");
        window.write("CustomGames.json", R"({"gamesConfig":[{"name":"Empty","difficulty":0,"planets":[]}]})");
        ASSERT_TRUE(window.run(1280, 720, {"--scene", "Level - Generic", "--level", "-1", "--ai-level", "0", "--scenario", "0"},
                               won_round + p.then));
        engine::SceneObject* panel = window.scene().find_by_name(p.panel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->active_self()) << p.panel << " is not up";
        std::string worst;
        const double least = least_text_contrast(window, *panel, worst);
        const std::string tint = engine::to_html_color(panel->find_child("Ventana")->get<engine::Image>().color);
        std::cout << p.panel << " in " << tint << ": least contrast " << least << ":1 (" << worst << ")\n";
        EXPECT_GE(least, least_contrast) << p.panel << " in " << tint << ": " << worst;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AfterATrainingRound, PanelContrast,
    testing::Values(TintedPanel{"End_Game_Menu", "200 quit\n"},
                    TintedPanel{"New_Game_Menu", "190 click End_Game_Menu/Ventana/Buttons/Button_3\n210 quit\n"}),
    [](const testing::TestParamInfo<TintedPanel>& p) { return std::string(p.param.panel); });

}  // namespace
