// Every screen on windows from 4:3 to 21:9: each widget the player can press lies inside the
// window and on no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game_window.hpp"

namespace {

using window_test::GameWindow;

struct Shape {
    int width;
    int height;
};
// Of these only 1280 × 720 is exactly 16:9 (1280 * 9 = 720 * 16 = 11520), so only there is the
// ship picture compared with fixed positions.
constexpr Shape shapes[] = {{800, 600}, {1280, 720}, {2560, 1080}};

struct Screen {
    const char* name;
    std::vector<std::string> arguments;
    const char* script;
};

// An inactive parent rules a widget out too, so the buttons of a closed panel are not measured.
bool pressable(const engine::SceneObject& o) {
    return o.active_in_hierarchy() &&
           (o.find<engine::Button>() != nullptr || o.find<engine::Toggle>() != nullptr || o.find<engine::TextField>() != nullptr ||
            o.find<engine::Slider>() != nullptr);
}

// Climbs from the parent of `o`, so an object does not count as inside itself.
bool inside(const engine::SceneObject& outer, const engine::SceneObject& o) {
    for (const engine::SceneObject* p = o.parent(); p != nullptr; p = p->parent())
        if (p == &outer) return true;
    return false;
}

std::string path_of(const engine::SceneObject& o) {
    std::string path = o.name();
    for (const engine::SceneObject* p = o.parent(); p != nullptr; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Holds the widget rectangles of one finished run against the window's edges and against each
// other. The expectations in the loops let it go on after a failure, so one run reports each
// misfit with the widget's full path.
void expect_widgets_fit(GameWindow& window, const Shape& shape, const char* screen) {
    std::vector<engine::SceneObject*> widgets;
    for (engine::SceneObject* o : window.scene().objects())
        if (pressable(*o)) widgets.push_back(o);
    // With no widget found the loops below would pass without checking a thing.
    ASSERT_FALSE(widgets.empty()) << screen;
    // One pixel of tolerance, for edges that land between pixels or just touch.
    constexpr float slack = 1.0f;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const engine::ScreenRect r = window.rect(*widgets[i]);
        EXPECT_TRUE(r.x >= -slack && r.y >= -slack && r.x + r.width <= shape.width + slack &&
                    r.y + r.height <= shape.height + slack)
            << screen << " at " << shape.width << "x" << shape.height << ": " << path_of(*widgets[i]) << " at " << r.x
            << "," << r.y << " size " << r.width << "x" << r.height;
        // Starting at i + 1 takes each pair once.
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            // A pressable widget within another shares its area by design, whichever of the two
            // comes first in the list.
            if (inside(*widgets[i], *widgets[j]) || inside(*widgets[j], *widgets[i])) continue;
            const engine::ScreenRect q = window.rect(*widgets[j]);
            // Two boxes overlap only if they do so by more than the slack on both axes. With r
            // from 0 to 100 across, q starting at 99 passes (100 < 100 is false), while q starting
            // at 98 counts as overlapping across.
            const bool overlap = r.x + slack < q.x + q.width && q.x + slack < r.x + r.width && r.y + slack < q.y + q.height &&
                                 q.y + slack < r.y + r.height;
            EXPECT_FALSE(overlap) << screen << " at " << shape.width << "x" << shape.height << ": "
                                  << path_of(*widgets[i]) << " overlaps " << path_of(*widgets[j]);
        }
    }
}

// In a battle both ships and their auras are on the screen; at 16:9 the picture is the one it
// has always been, the ships where they always were.
void expect_ships_on_screen(GameWindow& window, const Shape& shape) {
    constexpr float aura = 4.3f;  // the aura's outer radius
    for (const char* tag : {"Spaceship_Playable_1", "Spaceship_Playable_2"}) {
        engine::SceneObject* ship = window.scene().find_by_tag(tag);
        ASSERT_NE(ship, nullptr) << tag;
        // The four outermost points of the aura's circle on the ground plane, left, right, far and
        // near; the ship's own position would miss an aura cut off by the window's edge.
        for (const engine::vec3 edge : {engine::vec3(-aura, 0, 0), engine::vec3(aura, 0, 0), engine::vec3(0, 0, aura),
                                        engine::vec3(0, 0, -aura)}) {
            const engine::vec2 p = window.on_screen(ship->position() + edge);
            EXPECT_TRUE(p.x >= 0.0f && p.x <= shape.width && p.y >= 0.0f && p.y <= shape.height)
                << tag << " at " << shape.width << "x" << shape.height << ": " << p.x << "," << p.y;
        }
    }
    if (shape.width * 9 != shape.height * 16) return;
    // 50 degrees of vertical view from 60 units up: tan(25°) · 60 = 27.98 units in half the height.
    const float pixels_per_unit = 0.5f * static_cast<float>(shape.height) / (60.0f * 0.46630766f);
    // At 1280 × 720 a unit is 360 / 27.98 = 12.87 pixels, so this point is expected at x = 640 -
    // 450.3 = 189.7 and y = 360 - 12.9 = 347.1. Its z of 21 counts as one unit above the middle,
    // which puts the centre of the view at z = 20.
    const engine::vec2 left = window.on_screen(engine::vec3(-35.0f, 0.0f, 21.0f));
    EXPECT_NEAR(left.x, 0.5f * static_cast<float>(shape.width) - 35.0f * pixels_per_unit, 0.5f);
    EXPECT_NEAR(left.y, 0.5f * static_cast<float>(shape.height) - 1.0f * pixels_per_unit, 0.5f);
}

class ScreenShapes : public testing::TestWithParam<Screen> {};

// Each shape gets a game and data folder of its own, so nothing carries over from the window
// before.
TEST_P(ScreenShapes, EveryPressableWidgetLiesInsideTheWindowAndOnNoOther) {
    const Screen& s = GetParam();
    for (const Shape& shape : shapes) {
        GameWindow window;
        ASSERT_TRUE(window.run(shape.width, shape.height, s.arguments, s.script));
        expect_widgets_fit(window, shape, s.name);
        // The name selects the ship check: a battle screen called anything else would be tested
        // for its widgets alone. Wrapping it in a string compares the characters and not the
        // pointers.
        if (std::string(s.name) == "Battle") expect_ships_on_screen(window, shape);
    }
}

// Each script ends in quit, which ends the run with the screen to be measured still up. The names
// also become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Game, ScreenShapes,
    testing::Values(Screen{"MainMenu", {}, "40 quit\n"},
                    Screen{"MissionsMenu", {}, "10 click Canvas/Main/Buttons/Missions\n40 quit\n"},
                    Screen{"SettingsMenu", {}, "10 click Canvas/Main/Settings\n40 quit\n"},
                    Screen{"Battle", {"--scene", "Level - Generic", "--level", "-2"}, "40 quit\n"},
                    Screen{"Creator", {}, "10 click Canvas/Main/Buttons/Creator\n14 click Canvas/Creator_Menu/Ventana/New_Scenario\n50 quit\n"}),
    [](const testing::TestParamInfo<Screen>& p) { return std::string(p.param.name); });

}  // namespace
