// The whole window backend, run as the game runs: run_window with the demo scene, a script or a
// real mouse and keyboard (xdotool), and the screenshot it writes checked pixel by pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "backend/sdl/window_app.hpp"
#include "backend/sdl/window_memory.hpp"
#include "engine/render/texture.hpp"
#include "engine/storage/storage.hpp"
#include "engine/widgets/widgets.hpp"
#include "support/temp_folder.hpp"
#include "window_fixture.hpp"

namespace {

using window_test::HeadlessDemo;
using window_test::Picture;
using window_test::Rgb;

engine::Options window_options(const test::TempFolder& folder) {
    engine::Options options;
    options.data_dir = folder.file("data");
    options.screen = engine::Screen{1280, 720};
    options.seed = 7;
    return options;
}

int run_demo(engine::Engine& engine, const engine::Options& options) {
    demo::register_scene(engine.services().scenes);
    return backend::sdl::run_window(engine, options, demo::scene_name);
}

std::string at(engine::vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y));
}

void expect_near(Rgb got, Rgb want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

void expect_no_gl_errors(engine::Engine& engine) {
    for (const auto& line : engine.services().log.lines())
        EXPECT_EQ(line.text.find("GL error"), std::string::npos) << line.text;
}

// The checks every rendering of the demo scene must pass, whatever the GL flavour.
void expect_demo_picture(const Picture& picture, HeadlessDemo& layout) {
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    // Not blank: the sky alone has hundreds of shades.
    std::vector<bool> seen(1 << 15, false);
    int shades = 0;
    for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        int key = (picture.rgb[i] >> 3) << 10 | (picture.rgb[i + 1] >> 3) << 5 | (picture.rgb[i + 2] >> 3);
        if (!seen[static_cast<std::size_t>(key)]) ++shades;
        seen[static_cast<std::size_t>(key)] = true;
    }
    EXPECT_GT(shades, 300);

    // The swatch shows its exact colour where the layout puts it, edge to edge.
    engine::ScreenRect swatch = layout.rect("Canvas/Swatch");
    EXPECT_NEAR(swatch.x, 1280 - 24 - 120, 1);
    for (auto [dx, dy] : {std::pair{0.5f, 0.5f}, {0.05f, 0.1f}, {0.95f, 0.9f}})
        expect_near(picture.at(swatch.x + swatch.width * dx, swatch.y + swatch.height * dy), {26, 204, 77}, 2,
                    "swatch");
    expect_near(picture.at(swatch.x + swatch.width / 2, swatch.y + swatch.height + 6), Rgb{26, 204, 77}, 255,
                "below the swatch");
    EXPECT_GT(std::abs(picture.at(swatch.x + swatch.width / 2, swatch.y + swatch.height + 6).g - 204), 40)
        << "the swatch stops where its rectangle ends";

    // A lit sphere: bright on the side the light comes from, dark on the far side.
    float ppu = layout.pixels_per_unit();
    engine::vec2 big = layout.on_screen(engine::vec3(-12.0f, 0.0f, 2.0f));
    float r = 9.0f * ppu;
    Rgb lit = picture.at(big.x - 0.5f * r, big.y + 0.5f * r);
    Rgb dark = picture.at(big.x + 0.6f * r, big.y - 0.6f * r);
    EXPECT_GT(lit.sum(), 2 * dark.sum() + 60) << "lit " << lit.sum() << ", dark " << dark.sum();

    // The fog: opaque black, clear at the heart of its circle, where the small planet shows.
    engine::vec2 small = layout.on_screen(engine::vec3(30.0f, 0.0f, -8.0f));
    EXPECT_GT(picture.at(small.x, small.y).sum(), 150) << "a clear circle reveals the planet";
    expect_near(picture.at(small.x + 5.5f * ppu, small.y), {0, 0, 0}, 3, "fog over the planet's edge");

    engine::vec2 hidden = layout.on_screen(engine::vec3(38.0f, 3.0f, -20.0f));
    EXPECT_EQ(picture.count({hidden.x - 50, hidden.y - 50, 100, 100}, [](Rgb c) { return c.sum() > 20; }), 0)
        << "an explosion under the fog stays hidden";

    // Trace dots in their material's colour.
    engine::vec2 dot = layout.on_screen(engine::vec3(-38.0f + 66.0f * 0.5f, 0.5f, 18.0f - 32.0f * std::sin(3.14159265f * 0.45f)));
    expect_near(picture.at(dot.x, dot.y), {102, 217, 255}, 12, "a trace dot");

    // Widgets: the title's white ink over the panel, and no fringe from the transparent texels
    // of the badge (their colour is magenta; premultiplied alpha must hide it).
    engine::ScreenRect title = layout.rect("Canvas/Panel/Title");
    EXPECT_GT(picture.count(title, [](Rgb c) { return c.sum() > 600; }), 80);
    EXPECT_GT(picture.count(title, [](Rgb c) { return c.sum() < 150; }), 400);
    engine::ScreenRect badge = layout.rect("Canvas/Panel/Badge");
    EXPECT_EQ(picture.count(badge, [](Rgb c) { return c.r > c.b + 20; }), 0);
    EXPECT_GT(picture.count(badge, [](Rgb c) { return c.b > 150; }), 1500);

    // The toggle's tick, dark on its light box.
    engine::ScreenRect toggle = layout.rect("Canvas/Panel/Fog Toggle");
    EXPECT_GT(picture.count(toggle, [](Rgb c) { return c.sum() < 200; }), 30);

    // The 3D text in gold near the top of the field.
    engine::vec2 banner = layout.on_screen(engine::vec3(2.0f, 6.0f, 23.0f));
    engine::ScreenRect around{banner.x - 150, banner.y - 40, 300, 80};
    EXPECT_GT(picture.count(around, [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 140; }), 150);

    // The explosion glows.
    engine::vec2 blast = layout.on_screen(engine::vec3(2.0f, 3.0f, -17.0f));
    EXPECT_GT(picture.count({blast.x - 60, blast.y - 60, 120, 120}, [](Rgb c) { return c.sum() > 500; }), 40);
    // A burst on a planet's rim glows over the planet too, just inside its outline.
    engine::vec2 inside = layout.on_screen(engine::vec3(-12.6f, 0.0f, 10.8f));
    EXPECT_GT(picture.count({inside.x, inside.y, 1.2f * ppu, 0.8f * ppu}, [](Rgb c) { return c.sum() > 600; }), 20)
        << "the planet hides the half of the burst that lies inside its outline";
}

TEST(Window, TheScreenshotShowsTheDemoSceneAsLaidOut) {
    test::TempFolder folder;
    HeadlessDemo layout;
    engine::ScreenRect options_button = layout.rect("Canvas/Panel/Options");
    // The Options button is held down during the last frames, when the screenshot is taken.
    engine::Options options = window_options(folder);
    options.frames = 10;
    options.screenshot_file = folder.file("demo.png");
    options.script_file = folder.write("demo.script", "8 down " + at(options_button.center()) + "\n");
    engine::Engine engine;
    ASSERT_EQ(run_demo(engine, options), 0);
    expect_no_gl_errors(engine);
    EXPECT_TRUE(engine.scene().find_path("Canvas/Panel/Options")->get<engine::Button>().pressed);

    Picture picture = Picture::load(options.screenshot_file);
    ASSERT_FALSE(picture.empty()) << options.screenshot_file;
    expect_demo_picture(picture, layout);

    // The three buttons share a colour; their states tell them apart.
    auto left_of_label = [&](const char* path) {
        engine::ScreenRect r = layout.rect(path);
        return picture.at(r.x + 14, r.y + r.height / 2);
    };
    Rgb normal = left_of_label("Canvas/Panel/Play");
    Rgb pressed = left_of_label("Canvas/Panel/Options");
    Rgb locked = left_of_label("Canvas/Panel/Locked");
    expect_near(normal, {242, 140, 38}, 3, "a button in its own colour");
    EXPECT_LT(pressed.sum(), normal.sum() * 8 / 10) << "held down: darker";
    EXPECT_LT(locked.spread(), normal.spread() / 2) << "not interactable: greyed";
}

TEST(Window, OpenGlEsDrawsTheSameScene) {
    test::TempFolder folder;
    HeadlessDemo layout;
    engine::Options options = window_options(folder);
    options.frames = 6;
    options.screenshot_file = folder.file("es.png");
    setenv("GD_GLES", "1", 1);
    engine::Engine engine;
    int status = run_demo(engine, options);
    unsetenv("GD_GLES");
    ASSERT_EQ(status, 0);
    expect_no_gl_errors(engine);
    bool on_es = false;
    for (const auto& line : engine.services().log.lines())
        on_es = on_es || line.text.find("OpenGL ES") != std::string::npos;
    EXPECT_TRUE(on_es) << "the window asked for OpenGL ES and got it";
    Picture picture = Picture::load(options.screenshot_file);
    ASSERT_FALSE(picture.empty());
    expect_demo_picture(picture, layout);
}

// Counts quit steps, and asks SDL to close the window as a user would, at its frame.
class CloseWindowAt final : public engine::ComponentOf<CloseWindowAt> {
public:
    std::uint64_t frame = 10;
    static inline int quit_steps = 0;
    void on_frame() override {
        if (services().clock.frame() != frame) return;
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    void on_quit() override { ++quit_steps; }
};

TEST(Window, ClosingTheWindowRunsTheQuitStep) {
    test::TempFolder folder;
    engine::Options options = window_options(folder);
    options.frames = 600;  // the bound if closing did not end the run
    engine::Engine engine;
    engine.services().scenes.add("Closing", [](engine::Scene& scene) { scene.create("Closer").add<CloseWindowAt>(); });
    CloseWindowAt::quit_steps = 0;
    ASSERT_EQ(backend::sdl::run_window(engine, options, "Closing"), 0);
    EXPECT_EQ(CloseWindowAt::quit_steps, 1);
    EXPECT_LE(engine.services().clock.frame(), 14u) << "the run ended when the window closed";
}

TEST(Window, WithoutADisplayTheRunSaysSoInsteadOfRunningUnseen) {
    std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    test::TempFolder folder;
    engine::Options options = window_options(folder);
    options.frames = 5;
    engine::Engine engine;
    testing::internal::CaptureStderr();
    int status = run_demo(engine, options);
    std::string said = testing::internal::GetCapturedStderr();
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    EXPECT_EQ(engine.services().clock.frame(), 0u) << "no frame ran";
}

// A first scene as a battle's: its start step paints its sky (lazily, as the art does) and
// notes the screen and the language it starts with; its next frame may paint the sky again.
class PaintsItsSky final : public engine::ComponentOf<PaintsItsSky> {
public:
    static inline bool repaint = false;
    static inline engine::Screen started_on;
    static inline std::string started_in;
    engine::TexturePtr sky = engine::Texture::make_lazy("Ahead_Sky", 96, 54, false, [] {
        std::vector<std::uint8_t> red(std::size_t(96) * 54 * 4, 255);
        for (std::size_t i = 0; i < red.size(); i += 4) red[i + 1] = red[i + 2] = 0;
        return red;
    });
    void on_start() override {
        started_on = services().screen;
        started_in = services().device->system_language();
        scene().render_settings().sky->set_texture("_DownTex", sky);
    }
    void on_frame() override {
        if (!repaint || scene().frames_since_load() != 1) return;
        for (int y = 0; y < sky->height; ++y)
            for (int x = 0; x < sky->width; ++x) sky->set(x, y, 0, 255, 0);
        sky->version += 1;
    }
};

// The first scene starts while the window's GL context is still being made, and its sky is
// painted meanwhile: it must start in the window it is shown in (its size, the language asked
// for), and show the sky as its frames left it.
TEST(Window, TheFirstSceneStartsInItsWindowAndShowsWhatItPainted) {
    for (bool repaint : {false, true}) {
        test::TempFolder folder;
        engine::Options options = window_options(folder);
        // The size the last run left, which only the window knows: the command line gives none.
        options.screen.reset();
        engine::Storage last_run;
        last_run.set_data_folder(options.data_dir);
        engine::Log log;
        backend::sdl::write_window_memory(last_run, log, backend::sdl::WindowMemory{1000, 500, false});
        options.launch.language = "es";
        options.frames = 4;
        options.screenshot_file = folder.file("sky.png");
        engine::Engine engine;
        engine.services().scenes.add("Sky", [](engine::Scene& scene) { scene.create("Sky").add<PaintsItsSky>(); });
        PaintsItsSky::repaint = repaint;
        ASSERT_EQ(backend::sdl::run_window(engine, options, "Sky"), 0);
        expect_no_gl_errors(engine);
        EXPECT_EQ(PaintsItsSky::started_on.width, 1000);
        EXPECT_EQ(PaintsItsSky::started_on.height, 500);
        EXPECT_EQ(PaintsItsSky::started_in, "es");

        Picture picture = Picture::load(options.screenshot_file);
        ASSERT_EQ(picture.width, 1000);
        const Rgb want = repaint ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
        for (auto [x, y] : {std::pair{10.0f, 10.0f}, {500.0f, 250.0f}, {990.0f, 490.0f}})
            expect_near(picture.at(x, y), want, 2, repaint ? "the sky as painted again" : "the sky painted ahead");
    }
}

// The pointer as a mouse, and as a finger (SDL makes the mouse act as one, as Xvfb has no
// touch screen).
class RealInput : public testing::TestWithParam<bool> {};

TEST_P(RealInput, ReachesTheGameThroughAWindow) {
    const bool as_touch = GetParam();
    const char* xdotool = std::getenv("GD_XDOTOOL");
    if (xdotool == nullptr || *xdotool == '\0' || std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs xdotool and an X display";
    test::TempFolder folder;
    HeadlessDemo layout;
    engine::vec2 play = layout.rect("Canvas/Panel/Play").center();
    engine::vec2 name = layout.rect("Canvas/Panel/Name").center();
    engine::Options options = window_options(folder);
    options.frames = 60 * 40;  // the bound if the keys never arrived
    std::string x = xdotool;
    // Coordinates are the window's own; there is no window manager to move it.
    std::string script = "set -e\nW=$(timeout 30 " + x + " search --sync --onlyvisible --name 'Gravity Duel' | head -1)\n" +
                         "sleep 0.4\n" + x + " mousemove --window $W " + at(play) + " click 1\nsleep 0.3\n" + x +
                         " key KP_Add\nsleep 0.2\n" + x + " mousemove --window $W " + at(name) +
                         " click 1\nsleep 0.4\n" + x + " type --delay 40 'Ana'\nsleep 0.3\n" + x +
                         // The first Escape only ends the typing in the field; the second ends the run.
                         " key Escape\nsleep 1\n" + x + " key Escape\n";
    std::string script_file = folder.write("drive.sh", script);
    if (as_touch) setenv("SDL_MOUSE_TOUCH_EVENTS", "1", 1);
    int driver_status = -1;
    std::thread driver([&] { driver_status = std::system(("sh " + script_file + " > /dev/null 2>&1").c_str()); });
    engine::Engine engine;
    int status = run_demo(engine, options);
    driver.join();
    unsetenv("SDL_MOUSE_TOUCH_EVENTS");
    ASSERT_EQ(status, 0);
    EXPECT_EQ(driver_status, 0) << script;
    auto& controls = engine.scene().find_by_name("Demo")->get<demo::DemoControls>();
    EXPECT_EQ(controls.clicks, 1);
    EXPECT_EQ(controls.plus_presses, 1) << "the keypad's + is \"[+]\"";
    EXPECT_EQ(controls.touch_frames > 0, as_touch);
    EXPECT_EQ(engine.scene().find_path("Canvas/Panel/Name")->get<engine::TextField>().text, "Ana");
    EXPECT_LT(engine.services().clock.frame(), static_cast<std::uint64_t>(*options.frames)) << "escape ended the run";
}

INSTANTIATE_TEST_SUITE_P(Window, RealInput, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Touch" : "Mouse"; });

}  // namespace
