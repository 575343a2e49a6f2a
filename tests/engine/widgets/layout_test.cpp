/*
 * Checks how WidgetSystem turns anchors, pivots, sizes and scales into screen rectangles. Layouts
 * are given in UI units with y upwards, while the expected rectangles are in pixels with y
 * downwards from the top of the screen. Each test builds a small tree under a canvas, asks for
 * rectangles and compares them with values worked out by hand. The last test compares them with a
 * newly made system instead, to show that remembered rectangles do not go stale.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/services.hpp"
#include "engine/widgets/widget_system.hpp"
#include "engine/widgets/widgets.hpp"
#include "engine/widgets/ui_fixture.hpp"

namespace {

using engine::RectLayout;
using engine::SceneObject;
using engine::Screen;
using engine::ScreenRect;
using engine::vec2;
using engine::vec3;

// x and y are the top left corner in pixels.
void expect_rect(const ScreenRect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.width, w) << what;
    EXPECT_FLOAT_EQ(r.height, h) << what;
}

// The colour picker: a panel of n buttons hung from its top edge.
struct Picker {
    // These pointers refer to objects in the fixture's scene, so a Picker must not be used after
    // its fixture is gone.
    SceneObject* panel;
    std::vector<SceneObject*> buttons;
};

Picker build_picker(test::UiFixture& ui, SceneObject& canvas, int n) {
    const float nf = static_cast<float>(n);
    Picker picker;
    picker.panel = &ui.widget("Picker", canvas, vec2(0.0f), vec2(127.0f, nf * 49.0f), vec2(0.0f));
    // The position is that of the panel's centre. Its height is 49n, so lowering the centre by
    // 24.5n keeps the top edge at 390 for any n: with n = 3 the centre is 316.5, half the height
    // is 73.5, and the sum is 390.
    picker.panel->get<RectLayout>().set_anchored_position(vec3(105.0f, 390.0f - 24.5f * nf, 280.0f));
    for (int i = 0; i < n; ++i) {
        SceneObject& b = ui.button("#FF0000", *picker.panel, vec2(0.0f), vec2(120.0f, 50.0f));
        auto& layout = b.get<RectLayout>();
        // Anchoring to the middle of the panel's top edge makes y a distance from that edge,
        // negative going down. With n = 3 the first button is at -29.5 - 1.5 = -31, and each later
        // one is 45 lower.
        layout.set_anchor(vec2(0.5f, 1.0f));
        layout.set_anchored_position(vec3(0.0f, -29.5f - 0.5f * nf - 45.0f * static_cast<float>(i), 60.0f));
        picker.buttons.push_back(&b);
    }
    return picker;
}

TEST(WidgetLayout, ColourPickerScalesWithTheScreenHeight) {
    struct Case {
        Screen screen;
        float k;  // pixels per UI unit
    };
    for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{1920, 1080}, 1.5f}}) {
        test::UiFixture ui;
        ui.t.services().screen = c.screen;
        Picker picker = build_picker(ui, ui.canvas(), 3);
        const std::string at = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        // A panel of height 147 centred at y = 316.5 UI units, its top at 390.
        expect_rect(ui.rect(*picker.panel), 41.5f * c.k, 330.0f * c.k, 127.0f * c.k, 147.0f * c.k, "panel " + at);
        // Buttons centred 31, 76 and 121 units below the panel's top.
        const float tops[] = {336.0f, 381.0f, 426.0f};
        // At scale 1 the panel's top is at 720 - 390 = 330 pixels, so the first button starts at
        // 330 + 31 - 25 = 336. Its left edge is the panel's centre less half its own width, 105 -
        // 60 = 45.
        for (int i = 0; i < 3; ++i)
            expect_rect(ui.rect(*picker.buttons[static_cast<std::size_t>(i)]), 45.0f * c.k, tops[i] * c.k,
                        120.0f * c.k, 50.0f * c.k, "button " + std::to_string(i) + " " + at);
        EXPECT_FLOAT_EQ(ui.widgets().scale_for(*picker.buttons[0], c.screen), c.k);
    }
}

TEST(WidgetLayout, CanvasWidthFollowsTheAspectRatio) {
    struct Case {
        Screen screen;
        vec2 top_right_centre;  // pixels: 60 units left of and 40 below the top right corner
    };
    // The scale is the smaller of width / 1280 and height / 720. For 1440x720 that is 1, so the
    // canvas grows to 1440 units wide and the corner widget sits at 1440 - 60 = 1380. For 1024x768
    // it is 1024 / 1280 = 0.8, which makes the canvas 960 units high.
    const Case cases[] = {
        {{1280, 720}, {1220.0f, 40.0f}},
        {{1920, 1080}, {1830.0f, 60.0f}},
        {{1440, 720}, {1380.0f, 40.0f}},
        // Narrower than the reference: its width fills the screen's, the height gets the room.
        {{1024, 768}, {1024.0f - 60.0f * 0.8f, 40.0f * 0.8f}},
        {{800, 600}, {800.0f - 60.0f * 0.625f, 40.0f * 0.625f}},
    };
    for (const Case& c : cases) {
        test::UiFixture ui;
        ui.t.services().screen = c.screen;
        SceneObject& canvas = ui.canvas();
        SceneObject& full = ui.widget("Full", canvas, vec2(0.0f), vec2(0.0f));
        full.get<RectLayout>().fill_parent();
        // The last argument anchors the widget to the top right corner, so the negative offsets
        // lead inwards and stay the same number of units at any canvas width.
        SceneObject& corner = ui.widget("Corner", canvas, vec2(-60.0f, -40.0f), vec2(100.0f, 50.0f), vec2(1.0f));
        const std::string at = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        const auto w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
        expect_rect(ui.rect(full), 0.0f, 0.0f, w, h, "stretched " + at);
        expect_rect(ui.rect(canvas), 0.0f, 0.0f, w, h, "canvas " + at);
        EXPECT_NEAR(ui.centre(corner).x, c.top_right_centre.x, 1e-3f) << at;
        EXPECT_NEAR(ui.centre(corner).y, c.top_right_centre.y, 1e-3f) << at;
    }
}

TEST(WidgetLayout, AnchorsPivotSizeAndScale) {
    test::UiFixture ui;  // 1280×720: one pixel per unit, y flipped
    SceneObject& canvas = ui.canvas();

    // Anchors apart: the size is added to the anchored span.
    SceneObject& band = ui.widget("Band", canvas, vec2(0.0f), vec2(-20.0f, -10.0f));
    // The anchors span 1280 by 360 units, and the negative size shrinks that to 1260 by 350.
    // Centred in the span, the band runs from y = 5 to 355, so its top in pixels is 720 - 355 =
    // 365.
    band.get<RectLayout>().anchor_min = vec2(0.0f, 0.0f);
    band.get<RectLayout>().anchor_max = vec2(1.0f, 0.5f);
    expect_rect(ui.rect(band), 10.0f, 365.0f, 1260.0f, 350.0f, "stretched band");

    // Scale multiplies the size about the pivot, and carries to the children.
    SceneObject& scaled = ui.widget("Scaled", canvas, vec2(10.0f, 20.0f), vec2(100.0f, 40.0f), vec2(0.0f));
    scaled.get<RectLayout>().pivot = vec2(0.0f);
    scaled.set_local_scale(vec3(2.0f, 0.5f, 1.0f));
    // The pivot stays at (10, 20) while the size becomes 200 by 20. The top is therefore at 40
    // units, or 720 - 40 = 680 pixels.
    expect_rect(ui.rect(scaled), 10.0f, 680.0f, 200.0f, 20.0f, "scaled about a bottom-left pivot");
    SceneObject& filler = ui.widget("Filler", scaled, vec2(0.0f), vec2(0.0f));
    filler.get<RectLayout>().fill_parent();
    expect_rect(ui.rect(filler), 10.0f, 680.0f, 200.0f, 20.0f, "child filling a scaled parent");
    SceneObject& dot = ui.widget("Dot", scaled, vec2(5.0f, 0.0f), vec2(10.0f, 10.0f));
    // The offset is scaled as well as the size: 5 units become 10 pixels, which puts the centre at
    // 110 + 10 = 120 and the left edge at 110. The height is 10 * 0.5 = 5 around y = 690, so the
    // top is 687.5.
    expect_rect(ui.rect(dot), 110.0f, 687.5f, 20.0f, 5.0f, "child centred in a scaled parent");

    // Without a layout an object stands for its parent's rectangle.
    SceneObject& group = ui.scene().create("Group", &scaled);
    expect_rect(ui.rect(group), 10.0f, 680.0f, 200.0f, 20.0f, "object without a layout");
    // Outside any canvas there is no rectangle.
    SceneObject& loose = ui.scene().create("Loose");
    loose.add<RectLayout>();
    // Having a layout is not enough: without a canvas above it the object gets an all-zero
    // rectangle.
    expect_rect(ui.rect(loose), 0.0f, 0.0f, 0.0f, 0.0f, "no canvas");
}

TEST(WidgetLayout, CachedRectanglesFollowEveryChange) {
    test::UiFixture ui;
    // A reference to the fixture's own screen, so assigning to it in a change below alters what
    // ui.rect() works with.
    Screen& screen = ui.t.services().screen;
    SceneObject& canvas = ui.canvas();
    SceneObject& panel = ui.widget("Panel", canvas, vec2(100.0f, 50.0f), vec2(300.0f, 200.0f), vec2(0.0f));
    SceneObject& other = ui.widget("Other", canvas, vec2(-100.0f, -50.0f), vec2(200.0f, 100.0f), vec2(1.0f));
    SceneObject& item = ui.widget("Item", panel, vec2(10.0f, -10.0f), vec2(50.0f, 20.0f), vec2(0.0f, 1.0f));
    SceneObject& plain = ui.scene().create("Plain", &panel);

    struct Change {
        const char* what;
        SceneObject* watched;
        std::function<void()> apply;
    };
    // The changes build on one another and are applied in this order. The changes to panel must
    // come before item moves to other, or they would no longer affect it. The canvas changes rely
    // on the 1920x1080 screen: a reference height of 900 lowers the scale from 1.5 to 1080 / 900 =
    // 1.2, and a width of 1800 then lowers it to 1920 / 1800, about 1.07.
    const std::vector<Change> changes = {
        {"own position", &item, [&] { item.set_local_position(vec3(20.0f, -30.0f, 0.0f)); }},
        {"own size", &item, [&] { item.get<RectLayout>().size = vec2(80.0f, 10.0f); }},
        {"own pivot", &item, [&] { item.get<RectLayout>().pivot = vec2(0.0f, 1.0f); }},
        {"own anchor", &item, [&] { item.get<RectLayout>().set_anchor(vec2(1.0f, 1.0f)); }},
        {"own scale", &item, [&] { item.set_local_scale(vec3(2.0f, 3.0f, 1.0f)); }},
        {"parent position", &item, [&] { panel.set_local_position(vec3(300.0f, 200.0f, 0.0f)); }},
        {"parent size", &item, [&] { panel.get<RectLayout>().size = vec2(500.0f, 100.0f); }},
        {"parent scale", &item, [&] { panel.set_local_scale(vec3(0.5f)); }},
        {"new parent", &item, [&] { item.set_parent(&other, false); }},
        {"screen size", &item, [&] { screen = Screen{1920, 1080}; }},
        {"reference height", &item, [&] { canvas.get<engine::Canvas>().reference_height = 900.0f; }},
        {"reference width", &item, [&] { canvas.get<engine::Canvas>().reference_width = 1800.0f; }},
        {"layout added", &plain, [&] { plain.add<RectLayout>().size = vec2(7.0f, 9.0f); }},
        {"layout removed", &plain, [&] {
             // Without its layout the object goes back to standing for the panel's rectangle,
             // which differs from the 7 by 9 one it had.
             plain.remove(plain.get<RectLayout>());
             ui.frame();
         }},
    };
    for (const Change& change : changes) {
        // Besides giving a value to compare with, this read makes the system work out the
        // rectangle before the change; without it there might be nothing stale to catch.
        const ScreenRect before = ui.rect(*change.watched);
        change.apply();
        const ScreenRect after = ui.rect(*change.watched);
        // A system that has never seen the scene computes the same rectangle from scratch.
        const ScreenRect fresh = engine::WidgetSystem().screen_rect(*change.watched, screen);
        // Guards the test itself: if a change moved nothing, a stale rectangle would equal the
        // fresh one and the comparison below would prove nothing.
        EXPECT_TRUE(after.x != before.x || after.y != before.y || after.width != before.width ||
                    after.height != before.height)
            << change.what << " left the rectangle as it was";
        expect_rect(after, fresh.x, fresh.y, fresh.width, fresh.height, change.what);
    }
}

}  // namespace
