/*
 * Gives the window tests both sides of a comparison: Picture reads the pixels of a saved
 * screenshot, and HeadlessDemo runs the same demo scene without a window to tell where things
 * should appear in it. A test takes a rectangle or point from the layout and samples the picture
 * there, so both must use the same screen size.
 */
#pragma once

#include <gtest/gtest.h>

#include <stb_image.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "demo_scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widget_system.hpp"

namespace window_test {

/// An RGB pixel of a screenshot.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    int sum() const { return r + g + b; }
    // Tells colour from grey: {242, 140, 38} gives 204, and a pure grey gives 0.
    int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

/// A PNG read back from disk.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    static Picture load(const std::string& path) {
        Picture p;
        int channels = 0;
        // The final 3 asks for RGB whatever the file holds; channels receives the file's own count
        // and is not used. On failure rgb stays empty, which callers test with empty().
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
        if (data == nullptr) return p;
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
        return p;
    }
    bool empty() const { return rgb.empty(); }
    Rgb at(float x, float y) const {
        // Points outside read the nearest edge pixel: at width 1280, x = 1300 reads column 1279.
        // The picture must not be empty, as the clamp would then have no valid range.
        int ix = std::clamp(static_cast<int>(x), 0, width - 1);
        int iy = std::clamp(static_cast<int>(y), 0, height - 1);
        const std::uint8_t* p = &rgb[static_cast<std::size_t>(iy * width + ix) * 3];
        return {p[0], p[1], p[2]};
    }
    /// Pixels in a rectangle for which `pred` holds.
    template <class Pred>
    int count(const engine::ScreenRect& r, Pred pred) const {
        int n = 0;
        // Bounds are truncated and the end is left out: y = 10.5 with height 3 covers rows 10 to
        // 12. Where the rectangle leaves the picture, edge pixels are counted again.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += pred(at(static_cast<float>(x), static_cast<float>(y))) ? 1 : 0;
        return n;
    }
};

/// An engine with the demo scene loaded headless, for where things are on a screen.
class HeadlessDemo {
public:
    explicit HeadlessDemo(engine::Screen screen = {}, demo::DemoSettings settings = {}) {
        demo::register_scene(engine.services().scenes, settings);
        // The screen is set before the scene loads and steps, so that code run in either sees the
        // size asked for.
        engine.services().screen = screen;
        engine.scene().load_now(demo::scene_name);
        engine.services().input.begin_frame();
        engine.step();
    }
    engine::Scene& scene() { return engine.scene(); }
    engine::ScreenRect rect(const std::string& path) {
        engine::SceneObject* object = scene().find_path(path);
        // A missing path fails the test but does not stop it; the caller goes on with an empty
        // rectangle.
        EXPECT_NE(object, nullptr) << path;
        return object != nullptr ? scene().widgets().screen_rect(*object, engine.services().screen)
                                 : engine::ScreenRect{};
    }
    engine::vec2 on_screen(engine::vec3 world) {
        const auto& camera = scene().find_by_name("Main Camera")->get<engine::Camera>();
        return camera.world_to_screen_point(world, engine.services().screen);
    }
    /// Pixels per world unit on the field plane.
    float pixels_per_unit() { return on_screen(engine::vec3(1, 0, 0)).x - on_screen(engine::vec3(0, 0, 0)).x; }

    engine::Engine engine;
};

}  // namespace window_test
