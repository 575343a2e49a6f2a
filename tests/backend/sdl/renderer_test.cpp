// The renderer drawing the demo scene straight into a window, frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include "backend/sdl/burst_sparks.hpp"
#include "backend/sdl/gl_window.hpp"
#include "backend/sdl/gpu_texture.hpp"
#include "backend/sdl/renderer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/widgets/widgets.hpp"
#include "window_fixture.hpp"

namespace {

using backend::sdl::GlWindow;
using backend::sdl::Renderer;

// One window and renderer for the suite: a software GL compiles every shader anew for each
// context, which is most of what a window costs.
class RendererTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        // Small: these tests count and cache, they do not look at pixels.
        backend::sdl::WindowSettings settings;
        settings.width = 480;
        settings.height = 270;
        if (auto opened = GlWindow::open(settings)) window = std::move(*opened);
    }
    static void TearDownTestSuite() {
        window.reset();
        SDL_Quit();
    }
    void SetUp() override {
        ASSERT_NE(window, nullptr) << "no window: " << SDL_GetError();
        auto made = Renderer::create(window->dialect(), log);
        ASSERT_TRUE(made) << made.error();
        renderer = std::move(*made);
    }
    void TearDown() override {
        renderer.reset();
        for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("GL error"), std::string::npos) << line.text;
    }
    void draw(window_test::HeadlessDemo& demo) {
        renderer->draw(demo.scene(), window->pixels(), 0.0);
        window->swap();
    }

    // The frame just drawn, before the swap.
    static std::vector<std::uint8_t> read_frame() {
        const engine::Screen screen = window->pixels();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(screen.width) * screen.height * 4);
        glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // No sky, nothing but a camera looking down on the field from above.
    static const engine::Camera& dark_field(engine::Engine& engine) {
        engine.services().screen = window->pixels();
        engine.scene().render_settings().sky.reset();
        engine::SceneObject& eye = engine.scene().create("Main Camera");
        eye.set_position(engine::vec3(0.0f, 60.0f, 0.0f));
        eye.set_euler(engine::vec3(90.0f, 0.0f, 0.0f));
        return eye.add<engine::Camera>();
    }

    static inline std::unique_ptr<GlWindow> window;
    engine::Log log;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, DrawCallsDoNotGrowWithTheNumberOfDots) {
    window_test::HeadlessDemo few({}, demo::DemoSettings{300});
    draw(few);
    backend::sdl::DrawStats with_few = renderer->stats();
    window_test::HeadlessDemo many({}, demo::DemoSettings{3000});
    draw(many);
    backend::sdl::DrawStats with_many = renderer->stats();

    EXPECT_EQ(with_many.draw_calls, with_few.draw_calls);
    EXPECT_EQ(with_many.mesh_instances - with_few.mesh_instances, (3000 - 300) + (1500 - 150));
    // Sky, 6 mesh batches (planets, ships, two traces, fog), particles, the 3D text, the widgets
    // (texts cost one call each, and the text field's scissor two more).
    EXPECT_LE(with_few.draw_calls, 32);
    EXPECT_GT(with_few.particles, 0);
    EXPECT_GT(with_few.widgets, 10);
}

TEST_F(RendererTest, UploadsOnlyWhatChanged) {
    window_test::HeadlessDemo demo;
    draw(demo);
    EXPECT_GT(renderer->stats().uploads, 5);
    draw(demo);
    EXPECT_EQ(renderer->stats().uploads, 0) << "nothing changed, nothing is sent";

    auto& fog = demo.scene().find_by_name("FogOfWar")->get<engine::MeshRenderer>();
    for (int i = 0; i < 5; ++i) {
        fog.mesh->edit_colors()[static_cast<std::size_t>(i)].a = 0.0f;
        fog.mesh->colors_changed();
    }
    draw(demo);
    EXPECT_EQ(renderer->stats().uploads, 1) << "five changes between two frames: one upload";
    draw(demo);
    EXPECT_EQ(renderer->stats().uploads, 0);

    fog.mesh->geometry_changed();
    demo.engine.scene().render_settings().sky->texture("_DownTex")->version += 1;
    draw(demo);
    EXPECT_EQ(renderer->stats().uploads, 2);
}

// The renderer keeps its lists between frames and takes in only what changed: after each change
// its frame must be the one a renderer that reads the scene whole draws.
TEST_F(RendererTest, KeptListsDrawWhatTheWholeSceneShows) {
    window_test::HeadlessDemo demo;
    engine::Scene& scene = demo.scene();
    auto object = [&](const char* name) -> engine::SceneObject& { return *scene.find_by_name(name); };
    auto step = [&] {
        demo.engine.services().input.begin_frame();
        demo.engine.step();
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a planet moves", [&] { object("Planet Big").set_position(engine::vec3(-4.0f, 0.0f, 6.0f)); }},
        {"a planet turns and grows", [&] {
             object("Planet Small").set_euler(engine::vec3(10.0f, 40.0f, 0.0f));
             object("Planet Small").set_local_scale(engine::vec3(9.0f));
         }},
        {"a planet is hidden", [&] { object("Planet Small").set_active(false); }},
        {"a hidden planet's child moves with its new parent", [&] {
             object("Planet Big").set_parent(&object("Planet Small"));
             object("Planet Small").set_active(true);
             object("Planet Small").set_position(engine::vec3(20.0f, 0.0f, 0.0f));
         }},
        {"trace dots go", [&] {
             std::vector<engine::SceneObject*> dots = scene.find_all_by_tag("Trace");
             for (std::size_t i = 0; i < dots.size(); i += 3) scene.destroy(*dots[i]);
             step();
         }},
        // New dots take the places of those gone in the same frame; what is left moves up.
        {"trace dots go again as new ones come", [&] {
             std::vector<engine::SceneObject*> dots = scene.find_all_by_tag("Trace");
             for (std::size_t i = 0; i < dots.size(); i += 2) {
                 const auto& look = dots[i]->get<engine::MeshRenderer>();
                 if (i % 4 == 0) {
                     engine::SceneObject& dot = scene.create("New Dot");
                     dot.set_tag("Trace");
                     dot.set_position(dots[i]->position() + engine::vec3(1.5f, 0.0f, 1.0f));
                     dot.set_local_scale(dots[i]->local_scale());
                     dot.add<engine::MeshRenderer>(look.mesh, look.material);
                 }
                 scene.destroy(*dots[i]);
             }
             step();
         }},
        {"the dots left move", [&] {
             for (engine::SceneObject* dot : scene.find_all_by_tag("Trace"))
                 dot->set_position(dot->position() + engine::vec3(0.0f, 0.0f, -2.0f));
         }},
        {"a renderer is made and another disabled", [&] {
             const auto& big = object("Planet Big").get<engine::MeshRenderer>();
             engine::SceneObject& copy = scene.create("Copy");
             copy.set_position(engine::vec3(0.0f, 0.0f, 20.0f));
             copy.set_local_scale(engine::vec3(5.0f));
             copy.add<engine::MeshRenderer>(big.mesh, big.material);
             object("Planet Small").get<engine::MeshRenderer>().set_enabled(false);
         }},
        {"a renderer takes a mesh of its own", [&] {
             auto& fog = object("FogOfWar").get<engine::MeshRenderer>();
             fog.own_mesh().edit_colors()[0].a = 0.0f;
             fog.mesh->colors_changed();
         }},
        {"an explosion moves", [&] { object("Explosion").set_position(engine::vec3(-6.0f, 3.0f, -10.0f)); }},
        {"an explosion goes", [&] {
             scene.destroy(object("Rim Explosion"));
             step();
         }},
        {"bursts come beside the one shown", [&] {
             const auto& shown = object("Explosion").get<engine::ParticleBurst>();
             for (float x : {-14.0f, 10.0f}) {
                 engine::SceneObject& blast = scene.create("Blast");
                 blast.set_position(engine::vec3(x, 0.0f, 4.0f));
                 blast.add<engine::ParticleBurst>(shown).speed = 2.0f;
             }
         }},
        // Bursts that go leave their records behind until the lane is packed again, which
        // moves the last burst to the front.
        {"large bursts come, and all but the last go", [&] {
             const auto& shown = object("Explosion").get<engine::ParticleBurst>();
             std::vector<engine::SceneObject*> blasts;
             for (int i = 0; i < 6; ++i) {
                 engine::SceneObject& blast = scene.create("Large Blast");
                 blast.set_position(engine::vec3(-15.0f + 6.0f * static_cast<float>(i), 0.0f, -4.0f));
                 auto& burst = blast.add<engine::ParticleBurst>(shown);
                 burst.count = backend::sdl::max_sparks_per_burst;
                 burst.seed = static_cast<std::uint32_t>(i + 1);
                 blasts.push_back(&blast);
             }
             renderer->draw(scene, window->pixels(), 0.0);
             window->swap();
             for (int i = 0; i < 5; ++i) scene.destroy(*blasts[static_cast<std::size_t>(i)]);
             step();
         }},
        {"the large burst left moves", [&] { object("Large Blast").set_position(engine::vec3(4.0f, 2.0f, 8.0f)); }},
        // A shot's glowing parts are children of the flying root: the lists place them from
        // the root's matrix, so every way a part can stop following it must show.
        {"a root with two parts and a grandchild comes", [&] {
             const auto& big = object("Planet Big").get<engine::MeshRenderer>();
             engine::SceneObject& shot = scene.create("Shot");
             shot.set_position(engine::vec3(-20.0f, 0.0f, 16.0f));
             for (const char* name : {"Core", "Halo"}) {
                 engine::SceneObject& part = scene.create(name, &shot);
                 part.set_local_position(engine::vec3(name[0] == 'C' ? 3.0f : -3.0f, 0.0f, 0.0f));
                 part.set_local_scale(engine::vec3(2.5f));
                 part.add<engine::MeshRenderer>(big.mesh, big.material);
             }
             engine::SceneObject& tip = scene.create("Tip", &object("Core"));
             tip.set_local_position(engine::vec3(0.0f, 0.0f, 1.5f));
             tip.set_local_scale(engine::vec3(0.5f));
             tip.add<engine::MeshRenderer>(big.mesh, big.material);
         }},
        {"the root flies and turns", [&] {
             object("Shot").set_position(engine::vec3(-6.0f, 0.0f, 18.0f));
             object("Shot").set_euler(engine::vec3(0.0f, 50.0f, 0.0f));
         }},
        {"a part moves on its flying root", [&] {
             object("Core").set_local_position(engine::vec3(4.0f, 0.0f, 3.0f));
             object("Shot").set_position(engine::vec3(2.0f, 0.0f, 18.0f));
         }},
        {"the root flies after a part moved on it", [&] { object("Shot").set_position(engine::vec3(8.0f, 0.0f, 16.0f)); }},
        {"a fourth part comes", [&] {
             const auto& big = object("Planet Big").get<engine::MeshRenderer>();
             engine::SceneObject& fin = scene.create("Fin", &object("Shot"));
             fin.set_local_position(engine::vec3(0.0f, 0.0f, -3.0f));
             fin.set_local_scale(engine::vec3(1.5f));
             fin.add<engine::MeshRenderer>(big.mesh, big.material);
         }},
        // What went, what moved and what came in one frame are each taken in a pass of their own.
        {"a root flies as a part of it goes and dots come and go", [&] {
             scene.destroy(object("Fin"));
             std::vector<engine::SceneObject*> dots = scene.find_all_by_tag("Trace");
             scene.destroy(*dots.front());
             const auto& look = dots.back()->get<engine::MeshRenderer>();
             engine::SceneObject& dot = scene.create("New Dot");
             dot.set_tag("Trace");
             dot.set_position(engine::vec3(6.0f, 0.0f, 16.0f));
             dot.add<engine::MeshRenderer>(look.mesh, look.material);
             step();
             object("Shot").set_position(engine::vec3(10.0f, 0.0f, 15.0f));
             dots.back()->set_position(engine::vec3(-8.0f, 0.0f, 20.0f));
         }},
        {"a part is switched off while its root flies", [&] {
             object("Halo").set_active(false);
             object("Shot").set_position(engine::vec3(12.0f, 0.0f, 14.0f));
         }},
        {"a part goes to another root, and both fly", [&] {
             object("Halo").set_active(true);
             object("Halo").set_parent(&object("Copy"));
             object("Copy").set_position(engine::vec3(-4.0f, 0.0f, 22.0f));
             object("Shot").set_position(engine::vec3(16.0f, 0.0f, 12.0f));
         }},
        {"a part becomes a root and flies on its own", [&] {
             object("Core").set_parent(nullptr);
             object("Core").set_position(engine::vec3(-16.0f, 0.0f, 12.0f));
             object("Shot").set_position(engine::vec3(14.0f, 0.0f, 16.0f));
         }},
        {"a part joins a root that goes, and an old part flies", [&] {
             object("Tip").set_parent(&object("Shot"));
             scene.destroy(object("Shot"));
             step();
             object("Core").set_position(engine::vec3(-18.0f, 0.0f, 8.0f));
         }},
        {"a renderer is removed and its object goes", [&] {
             object("Copy").remove(object("Copy").get<engine::MeshRenderer>());
             scene.destroy(object("Planet Small"));
             step();
         }},
    };
    draw(demo);
    for (const Change& change : changes) {
        change.apply();
        renderer->draw(scene, window->pixels(), 0.0);
        const std::vector<std::uint8_t> kept = read_frame();
        const int kept_instances = renderer->stats().mesh_instances;
        window->swap();

        auto whole = Renderer::create(window->dialect(), log);
        ASSERT_TRUE(whole) << whole.error();
        (*whole)->draw(scene, window->pixels(), 0.0);
        const std::vector<std::uint8_t> fresh = read_frame();
        EXPECT_EQ(kept_instances, (*whole)->stats().mesh_instances) << change.what;
        window->swap();
        // Glowing dots add up in another order: a level or two, never a thing out of place.
        int worst = 0;
        for (std::size_t i = 0; i < kept.size(); ++i) worst = std::max(worst, std::abs(kept[i] - fresh[i]));
        EXPECT_LE(worst, 3) << change.what;
    }
}

// The planets and ships share one sphere in four materials: each group must be drawn where its
// own instances are, with the mesh's latest geometry, as if each had a copy of the mesh.
// A frame made of what the last one drawn was made of is not drawn again; any change that shows
// draws the next one, and the frame after it rests again.
TEST_F(RendererTest, AFrameThatWouldLookAsTheLastOneIsNotDrawnAgain) {
    window_test::HeadlessDemo demo;
    engine::Scene& scene = demo.scene();
    auto object = [&](const char* name) -> engine::SceneObject& { return *scene.find_by_name(name); };
    engine::Screen screen = window->pixels();
    double seconds = 0.1;
    using Redraw = Renderer::Redraw;
    auto drawn = [&] { return renderer->draw(scene, screen, seconds, Redraw::when_changed); };
    // What a frame not drawn leaves in the framebuffer (these draws are not swapped) is what
    // drawing it would have made.
    auto expect_shown_as_drawn = [&](const std::string& what) {
        const std::vector<std::uint8_t> kept = read_frame();
        renderer->draw(scene, screen, seconds, Redraw::always);
        EXPECT_TRUE(kept == read_frame()) << what;
    };
    // Sparks in flight change every frame: the field rests without them.
    for (const char* burst : {"Explosion", "Hidden Explosion", "Rim Explosion"}) scene.destroy(object(burst));
    demo.engine.services().input.begin_frame();
    demo.engine.step();
    ASSERT_TRUE(drawn());
    EXPECT_FALSE(drawn()) << "nothing changed";
    EXPECT_EQ(renderer->stats().draw_calls, 0);

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"a planet moves", [&] { object("Planet Big").set_position(engine::vec3(-4.0f, 0.0f, 6.0f)); }},
        {"a planet is hidden", [&] { object("Planet Small").set_active(false); }},
        {"a material's colour is changed in place", [&] {
             object("Planet Big").get<engine::MeshRenderer>().material->color.g = 0.5f;
         }},
        {"the fog clears a little", [&] {
             auto& fog = object("FogOfWar").get<engine::MeshRenderer>();
             fog.mesh->edit_colors()[3].a = 0.0f;
             fog.mesh->colors_changed();
         }},
        {"the sky is painted again", [&] { scene.render_settings().sky->texture("_DownTex")->version += 1; }},
        {"the light turns", [&] { scene.render_settings().light_direction = engine::vec3(0.0f, -1.0f, 0.0f); }},
        {"the camera widens its view", [&] { object("Main Camera").get<engine::Camera>().field_of_view = 70.0f; }},
        {"a 3D text changes", [&] { object("Banner").get<engine::TextMesh>().text = "¡Derrota!"; }},
        {"a widget's text changes", [&] { object("Title").get<engine::Text>().text = "Misiones"; }},
        {"a button is under the pointer", [&] { object("Play").get<engine::Button>().hovered = true; }},
        {"an image takes another colour", [&] { object("Swatch").get<engine::Image>().color.r = 0.9f; }},
        {"a toggle is switched off", [&] { object("Fog Toggle").get<engine::Toggle>().is_on = false; }},
        {"a text field is focused", [&] { object("Name").get<engine::TextField>().focused = true; }},
        {"the focused field's caret blinks", [&] { seconds = 0.7; }},
        {"the window is resized", [&] { screen.width -= 40; }},
    };
    for (const Change& change : changes) {
        change.apply();
        EXPECT_TRUE(drawn()) << change.what;
        EXPECT_GT(renderer->stats().draw_calls, 0) << change.what;
        EXPECT_FALSE(drawn()) << change.what << ", then nothing more";
        expect_shown_as_drawn(change.what);
    }

    // A rehearsal draws elsewhere than on the screen: the frame after it is drawn whole.
    renderer->rehearse(scene, screen, seconds);
    EXPECT_TRUE(drawn()) << "after a rehearsal";
    // Sparks fly on in every frame while they are shown, and the frame after the last of them
    // shows them gone, also when frames are drawn less often than the game runs (without the
    // focus, at a calm rate).
    engine::SceneObject& late = scene.create("Late Explosion");
    late.set_position(engine::vec3(2.0f, 3.0f, -17.0f));  // where the fog does not hide it
    auto& burst = late.add<engine::ParticleBurst>();
    burst.count = 90;
    burst.size = 1.5f;
    burst.lifetime = 0.1f;
    int sparks_drawn = 0;
    for (int frame = 0; frame < 30 && drawn(); ++frame) {
        ++sparks_drawn;
        for (int step = 0; step < 4; ++step) {
            demo.engine.services().input.begin_frame();
            demo.engine.step();
        }
    }
    EXPECT_GE(sparks_drawn, 2) << "a tenth of a second of sparks";
    EXPECT_LT(sparks_drawn, 30) << "the field rests once they are gone";
    expect_shown_as_drawn("the sparks gone");
    // Asked to, it draws whatever the last frame was.
    EXPECT_TRUE(renderer->draw(scene, screen, seconds, Redraw::always));
}

TEST_F(RendererTest, GroupsSharingAMeshDrawAsWithCopiesOfTheirOwn) {
    window_test::HeadlessDemo demo;
    const char* const sharing[] = {"Planet Big", "Planet Small", "Ship Left", "Ship Right"};
    auto renderer_of = [&](const char* name) -> engine::MeshRenderer& {
        return demo.scene().find_by_name(name)->get<engine::MeshRenderer>();
    };
    draw(demo);
    // A flattened sphere: its new copy on the GPU must replace the old one in every group.
    engine::Mesh& sphere = *renderer_of(sharing[0]).mesh;
    for (engine::vec3& p : sphere.positions) p.z *= 0.6f;
    sphere.geometry_changed();
    renderer->draw(demo.scene(), window->pixels(), 0.0);
    const std::vector<std::uint8_t> shared = read_frame();
    window->swap();

    for (const char* name : sharing) renderer_of(name).own_mesh();
    auto fresh = Renderer::create(window->dialect(), log);
    ASSERT_TRUE(fresh) << fresh.error();
    (*fresh)->draw(demo.scene(), window->pixels(), 0.0);
    const std::vector<std::uint8_t> copies = read_frame();
    window->swap();
    int worst = 0;
    for (std::size_t i = 0; i < shared.size(); ++i) worst = std::max(worst, std::abs(shared[i] - copies[i]));
    EXPECT_LE(worst, 3) << "glowing dots may add up in another order, nothing else may differ";
}

// Sparks are moved and faded by their shader, from their age alone: at each age a spark must be
// where its flight has taken it, as large and as bright as it is by then, and gone after its
// lifetime; the flash at the heart of a burst fades out in the first quarter.
TEST_F(RendererTest, SparksFlyAndFadeAsTheirFlightSays) {
    struct Seen {
        engine::vec3 centre;
        float size;
        engine::Color color;
    };
    // The flight as it was worked out on the processor, frame by frame.
    auto seen_at = [](const backend::sdl::SparkRecord& r, float age) -> std::optional<Seen> {
        if (!(age < r.lifetime)) return std::nullopt;
        const float t = age / r.lifetime;
        if (r.flash != 0) {
            if (t >= 0.25f) return std::nullopt;
            engine::Color c = r.start_color;
            c.a *= 1.0f - t / 0.25f;
            return Seen{r.origin, r.size, c};
        }
        const float travel = 1.0f - (1.0f - t) * (1.0f - t);
        const engine::Color& a = r.start_color;
        const engine::Color& b = r.end_color;
        return Seen{r.origin + r.direction * (r.reach * travel), r.size * (1.0f - 0.5f * t),
                    {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}};
    };
    struct Case {
        bool flash;
        std::vector<int> ages;  // frames
    };
    const Case cases[] = {{false, {0, 12, 30, 45, 59, 60, 90}}, {true, {0, 5, 10, 15}}};
    for (const Case& c : cases) {
        engine::Engine engine;
        const engine::Camera& camera = dark_field(engine);
        engine::Scene& scene = engine.scene();
        engine::SceneObject& blast = scene.create("Blast");
        blast.set_position(engine::vec3(3.0f, 0.0f, -2.0f));
        auto& burst = blast.add<engine::ParticleBurst>();
        burst.count = 1;
        burst.flash = c.flash;
        burst.lifetime = 1.0f;
        burst.speed = 16.0f;
        burst.size = 4.0f;
        // Dim enough that nothing adds up past white.
        burst.start_color = {0.3f, 0.2f, 0.1f, 0.5f};
        burst.end_color = {0.1f, 0.0f, 0.1f, 0.0f};
        std::vector<backend::sdl::SparkRecord> records;
        backend::sdl::spark_records(burst, blast.position(), records);

        const engine::Screen screen = window->pixels();
        for (int frames : c.ages) {
            for (int i = 0; i < 200 && engine.services().clock.frame() < burst.birth_frame + frames; ++i) engine.step();
            const float age = static_cast<float>(frames) * engine::frame_time;
            renderer->draw(scene, screen, 0.0);
            const std::vector<std::uint8_t> rgba = read_frame();
            window->swap();
            // The light a sprite gives (summed over its pixels, red channel): its glow and white
            // core over the disc, as the spark fragment shader paints them.
            double expected = 0.0;
            std::optional<engine::vec2> spark_at;
            for (const backend::sdl::SparkRecord& r : records) {
                const std::optional<Seen> seen = seen_at(r, age);
                if (!seen) continue;
                const engine::vec2 at = camera.world_to_screen_point(seen->centre, screen);
                const float per_unit =
                    camera.world_to_screen_point(seen->centre + engine::vec3(1.0f, 0.0f, 0.0f), screen).x - at.x;
                const double radius = seen->size * 0.5 * std::abs(per_unit);
                expected += 255.0 * seen->color.a * (seen->color.r * std::numbers::pi / 6.0 + 0.6 * std::numbers::pi / 37.5) * radius * radius;
                if (r.flash == 0) spark_at = at;
            }
            double light = 0.0;
            engine::vec2 centroid(0.0f);
            for (int y = 0; y < screen.height; ++y)
                for (int x = 0; x < screen.width; ++x) {
                    const double red = rgba[(static_cast<std::size_t>(y) * screen.width + x) * 4];
                    light += red;
                    // Rows are read from the bottom; the screen's from the top.
                    centroid += engine::vec2(x + 0.5f, screen.height - y - 0.5f) * static_cast<float>(red);
                }
            const std::string what = std::string(c.flash ? "with the flash" : "a spark") + " at frame " +
                                     std::to_string(frames);
            if (expected == 0.0) {
                EXPECT_EQ(light, 0.0) << what << ": nothing is left to show";
                continue;
            }
            if (expected < 20.0) {
                // Too dim to weigh in whole levels of colour, but not gone.
                EXPECT_GT(light, 0.0) << what;
                continue;
            }
            EXPECT_NEAR(light, expected, expected * 0.1) << what;
            if (!c.flash && spark_at) {
                centroid /= static_cast<float>(light);
                EXPECT_NEAR(centroid.x, spark_at->x, 1.0f) << what;
                EXPECT_NEAR(centroid.y, spark_at->y, 1.0f) << what;
            }
        }
    }
}

// The sky and the interface are flat quads drawn in one state: the sky must lie under what is
// drawn after it, and the interface over what is drawn before it.
TEST_F(RendererTest, TheSkyLiesUnderTheFieldAndTheInterfaceOverIt) {
    window_test::HeadlessDemo demo;
    engine::Scene& scene = demo.scene();
    const engine::Screen screen = window->pixels();
    engine::SceneObject& planet = *scene.find_by_name("Planet Small");
    const engine::vec2 at =
        scene.find_by_name("Main Camera")->get<engine::Camera>().world_to_screen_point(planet.position(), screen);
    auto frame = [&] {
        renderer->draw(scene, screen, 0.0);
        const std::vector<std::uint8_t> rgba = read_frame();
        window->swap();
        return rgba;
    };
    // Rows are read from the bottom; the screen's from the top.
    const std::size_t centre =
        (static_cast<std::size_t>(screen.height - 1 - static_cast<int>(at.y)) * screen.width + static_cast<int>(at.x)) * 4;
    auto colour_at_centre = [&](const std::vector<std::uint8_t>& rgba) {
        return std::vector<std::uint8_t>(rgba.begin() + static_cast<std::ptrdiff_t>(centre),
                                         rgba.begin() + static_cast<std::ptrdiff_t>(centre + 3));
    };
    const std::vector<std::uint8_t> with_planet = colour_at_centre(frame());
    planet.set_active(false);
    EXPECT_NE(with_planet, colour_at_centre(frame())) << "the planet is drawn over the sky";
    planet.set_active(true);

    engine::SceneObject& cover = scene.create("Cover", scene.find_by_name("Canvas"));
    cover.add<engine::RectLayout>().fill_parent();
    cover.add<engine::Image>().color = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    const std::vector<std::uint8_t> covered = frame();
    int uncovered = 0;
    for (std::size_t i = 0; i < covered.size(); i += 4)
        uncovered += covered[i] != 0 || covered[i + 1] != 255 || covered[i + 2] != 0 ? 1 : 0;
    EXPECT_EQ(uncovered, 0) << "an opaque widget as large as the screen hides everything";
}

// A rounded image covers its rectangle but for its corners, out to its radius, at each of the
// four corners alike.
TEST_F(RendererTest, ARoundedImageLeavesOutItsCorners) {
    engine::Engine engine;
    dark_field(engine);
    engine::Scene& scene = engine.scene();
    const engine::Screen screen = window->pixels();
    engine::SceneObject& root = scene.create("Canvas");
    root.add<engine::Canvas>();
    engine::SceneObject& card = scene.create("Card", &root);
    auto& layout = card.add<engine::RectLayout>();
    layout.set_anchor(engine::vec2(0.5f));
    layout.pivot = engine::vec2(0.5f);
    layout.size = engine::vec2(200.0f, 120.0f);
    auto& image = card.add<engine::Image>();
    image.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    image.corner_radius = 30.0f;
    renderer->draw(scene, screen, 0.0);
    const std::vector<std::uint8_t> rgba = read_frame();
    window->swap();

    const engine::ScreenRect rect = scene.widgets().screen_rect(card, screen);
    const float radius = image.corner_radius * scene.widgets().scale_for(card, screen);
    ASSERT_GT(radius, 8.0f);
    auto red_at = [&](float x, float y) {  // screen pixels from the top left
        const auto column = static_cast<std::size_t>(x);
        const auto row = static_cast<std::size_t>(screen.height - 1 - static_cast<int>(y));
        return static_cast<int>(rgba[(row * static_cast<std::size_t>(screen.width) + column) * 4]);
    };
    EXPECT_EQ(red_at(rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f), 255) << "its middle";
    struct Corner {
        const char* name;
        float sx, sy;  // the way out of the rectangle
    };
    for (const Corner c : {Corner{"top left", -1, -1}, Corner{"top right", 1, -1}, Corner{"bottom right", 1, 1},
                           Corner{"bottom left", -1, 1}}) {
        // The centre of the corner's arc, and points along the diagonal through it.
        const float cx = c.sx < 0 ? rect.x + radius : rect.x + rect.width - radius;
        const float cy = c.sy < 0 ? rect.y + radius : rect.y + rect.height - radius;
        auto along = [&](float distance) {
            const float d = distance / std::numbers::sqrt2_v<float>;
            return red_at(cx + c.sx * d, cy + c.sy * d);
        };
        EXPECT_EQ(along(radius - 3.0f), 255) << c.name << ": inside its arc";
        EXPECT_EQ(along(radius + 3.0f), 0) << c.name << ": outside its arc, inside its rectangle";
        EXPECT_EQ(red_at(cx + c.sx * (radius - 1.5f), cy), 255) << c.name << ": along its side";
    }
}

// Transparent meshes blend over what is behind as their material says, each kind, glowing ones
// with their glow, and those of a lit material lit: here by no light at all, so that they show
// their glow alone.
TEST_F(RendererTest, TransparentMeshesBlendAsTheirMaterialsSay) {
    // One layer, facing the camera above.
    auto sheet = std::make_shared<engine::Mesh>();
    sheet->positions = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    sheet->normals.assign(4, engine::vec3(0.0f, 1.0f, 0.0f));
    sheet->indices = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        engine::ShaderKind shader;
        engine::vec3 emission;
        int red, green, blue;  // over grey 51 of 255
    };
    const engine::Color color{0.8f, 0.4f, 0.2f, 0.5f};
    for (const Case c : {Case{"unlit, half covering", engine::ShaderKind::unlit, engine::vec3(0.0f), 128, 77, 51},
                         Case{"unlit, glowing", engine::ShaderKind::unlit, engine::vec3(0.2f, 0.2f, 0.0f), 153, 102, 51},
                         Case{"added light", engine::ShaderKind::additive, engine::vec3(0.0f), 153, 102, 77},
                         Case{"lit, in the dark", engine::ShaderKind::lit, engine::vec3(0.2f, 0.2f, 0.0f), 51, 51, 26}}) {
        engine::Engine engine;
        dark_field(engine);
        engine::Scene& scene = engine.scene();
        engine::RenderSettings& settings = scene.render_settings();
        settings.clear_color = engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
        settings.light_color = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        settings.ambient = engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
        auto material = std::make_shared<engine::Material>();
        material->shader = c.shader;
        material->color = color;
        material->emission = c.emission;
        engine::SceneObject& sheet_object = scene.create("Sheet");
        sheet_object.set_local_scale(engine::vec3(10.0f));
        sheet_object.add<engine::MeshRenderer>(sheet, material);
        renderer->draw(scene, window->pixels(), 0.0);
        const std::vector<std::uint8_t> rgba = read_frame();
        window->swap();
        const engine::Screen screen = window->pixels();
        const std::size_t middle =
            (static_cast<std::size_t>(screen.height / 2) * static_cast<std::size_t>(screen.width) + screen.width / 2) * 4;
        EXPECT_NEAR(rgba[middle], c.red, 2) << c.what;
        EXPECT_NEAR(rgba[middle + 1], c.green, 2) << c.what;
        EXPECT_NEAR(rgba[middle + 2], c.blue, 2) << c.what;
    }
}

// An opaque sky overwrites every pixel, so the frame need not clear its colours first; a sky
// with any clear or see-through texel, or drawn see-through, must show the clear colour there.
TEST_F(RendererTest, WhatTheSkyDoesNotCoverShowsTheClearColour) {
    engine::Engine engine;
    engine.services().screen = window->pixels();
    engine::Scene& scene = engine.scene();
    scene.render_settings().clear_color = engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    const engine::Screen screen = window->pixels();
    auto sky_of = [](std::uint8_t alpha) {
        auto image = engine::Texture::make("Sky", 6, 6);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) image->set(x, y, 255, 0, 0, alpha);
        return image;
    };
    // Red where the sky is opaque: the frame before each leaves the buffer red all over.
    auto opaque = sky_of(255);
    auto frame = [&](const engine::TexturePtr& image, float alpha) {
        scene.render_settings().sky->color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        scene.render_settings().sky->set_texture("_DownTex", opaque);
        renderer->draw(scene, screen, 0.0);
        scene.render_settings().sky->color.a = alpha;
        scene.render_settings().sky->set_texture("_DownTex", image);
        renderer->draw(scene, screen, 0.0);
        const std::vector<std::uint8_t> rgba = read_frame();
        window->swap();
        return rgba;
    };
    struct Case {
        const char* what;
        engine::TexturePtr image;
        float alpha;
        bool sky_shows;
    };
    auto one_clear_texel = sky_of(255);
    one_clear_texel->set(0, 3, 255, 0, 0, 0);  // on the left edge: the sky is cut off above and below
    for (const Case& c : {Case{"opaque", opaque, 1.0f, true}, Case{"see-through", sky_of(128), 1.0f, false},
                          Case{"drawn see-through", opaque, 0.5f, false}, Case{"one texel clear", one_clear_texel, 1.0f, false}}) {
        const std::vector<std::uint8_t> rgba = frame(c.image, c.alpha);
        int red = 0, blue = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            red += rgba[i] > 250 && rgba[i + 2] < 5 ? 1 : 0;
            blue += rgba[i + 2] > 60 ? 1 : 0;
        }
        const int pixels = screen.width * screen.height;
        if (c.sky_shows) {
            EXPECT_EQ(red, pixels) << c.what;
        } else {
            EXPECT_LT(red, pixels) << c.what;
            EXPECT_GT(blue, 0) << c.what << ": the clear colour shows through";
        }
    }
}

// Bursts of one lifetime share a buffer, and the draw starts at the first one still shown:
// once the older has gone, the younger must be drawn whole, as it is when the older had another
// lifetime (and so a buffer of its own).
TEST_F(RendererTest, ABurstOutlivingAnOlderOneInItsBufferIsDrawnWhole) {
    auto light_at_the_end = [&](float older_lifetime) {
        engine::Engine engine;
        dark_field(engine);
        engine::Scene& scene = engine.scene();
        auto blast = [&](const char* name, float lifetime) {
            engine::SceneObject& object = scene.create(name);
            auto& burst = object.add<engine::ParticleBurst>();
            burst.count = 1;
            burst.lifetime = lifetime;
            burst.speed = 0.0f;
            burst.size = 4.0f;
            burst.start_color = {0.3f, 0.2f, 0.1f, 0.5f};
            burst.end_color = burst.start_color;
        };
        auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) engine.step();
            renderer->draw(scene, window->pixels(), 0.0);
            window->swap();
        };
        blast("Older", older_lifetime);
        run(30);
        blast("Younger", 1.0f);
        run(10);  // both shown
        run(30);  // the older gone
        renderer->draw(scene, window->pixels(), 0.0);
        const std::vector<std::uint8_t> rgba = read_frame();
        window->swap();
        double light = 0.0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) light += rgba[i];
        return light;
    };
    const double alone = light_at_the_end(0.9f);
    EXPECT_GT(alone, 0.0);
    EXPECT_EQ(light_at_the_end(1.0f), alone);
}

TEST_F(RendererTest, PaintsLazyTexturesOnceWhenAFrameFirstShowsThem) {
    window_test::HeadlessDemo demo;
    // A background and a planet surface, as the first frame of a battle shows them: painted side
    // by side, each once.
    std::atomic<int> sky_paintings = 0;
    std::atomic<int> surface_paintings = 0;
    auto lazy = [](const char* name, std::atomic<int>& paintings) {
        return engine::Texture::make_lazy(name, 64, 36, false, [&paintings] {
            ++paintings;
            return std::vector<std::uint8_t>(std::size_t(64) * 36 * 4, 200);
        });
    };
    auto sky = lazy("Lazy_Sky", sky_paintings);
    auto surface = lazy("Lazy_Surface", surface_paintings);
    demo.engine.scene().render_settings().sky->set_texture("_DownTex", sky);
    demo.scene().find_by_name("Planet Big")->get<engine::MeshRenderer>().material->set_texture("_MainTex", surface);
    EXPECT_EQ(sky_paintings + surface_paintings, 0) << "showing them is what paints them";
    draw(demo);
    EXPECT_TRUE(sky->painted());
    EXPECT_TRUE(surface->painted());
    draw(demo);
    EXPECT_EQ(sky_paintings, 1);
    EXPECT_EQ(surface_paintings, 1);
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("Lazy_"), std::string::npos) << line.text;
}

// Drawn while the scene's textures are still being painted elsewhere: it must neither wait for
// them nor leave anything of itself in the frames shown after.
TEST_F(RendererTest, ARehearsalPaintsNothingAndLeavesNoTrace) {
    window_test::HeadlessDemo demo;
    std::atomic<int> paintings = 0;
    auto lazy = [&paintings](const char* name, int width, int height, bool repeat) {
        return engine::Texture::make_lazy(name, width, height, repeat, [&paintings, width, height] {
            ++paintings;
            std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
            for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 % 251);
            return pixels;
        });
    };
    // Sizes on both sides of a power of two, tiled and not: each has a stand-in of its own.
    auto sky = lazy("Lazy_Sky", 96, 54, false);
    auto surface = lazy("Lazy_Surface", 64, 32, true);
    demo.engine.scene().render_settings().sky->set_texture("_DownTex", sky);
    demo.scene().find_by_name("Planet Big")->get<engine::MeshRenderer>().material->set_texture("_MainTex", surface);

    renderer->rehearse(demo.scene(), window->pixels(), 0.0);
    EXPECT_EQ(paintings, 0) << "a rehearsal cannot wait for the painting";
    EXPECT_FALSE(sky->painted());
    renderer->draw(demo.scene(), window->pixels(), 0.0);
    const std::vector<std::uint8_t> shown = read_frame();
    window->swap();

    auto fresh = Renderer::create(window->dialect(), log);
    ASSERT_TRUE(fresh) << fresh.error();
    (*fresh)->draw(demo.scene(), window->pixels(), 0.0);
    const std::vector<std::uint8_t> unrehearsed = read_frame();
    window->swap();
    EXPECT_EQ(paintings, 2);
    int worst = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) worst = std::max(worst, std::abs(shown[i] - unrehearsed[i]));
    EXPECT_LE(worst, 3) << "glowing dots may add up in another order, nothing else may differ";
}

// Texts are uploaded with no side a power of two among widgets, and with both sides powers of
// two in the scene (one sampling for each of the two), their picture where it was and
// transparent round it, and drawn from the part of the texture it fills.
TEST_F(RendererTest, APictureIsPaddedToTheSidesOfWhatIsDrawnBesideIt) {
    using backend::sdl::TextureSides;
    struct Case {
        int width, height;
        TextureSides sides;
        int texture_width, texture_height;
    };
    const TextureSides never = TextureSides::never_powers_of_two;
    const TextureSides powers = TextureSides::powers_of_two;
    for (const Case c : {Case{4, 2, never, 5, 3}, Case{4, 3, never, 5, 3}, Case{3, 3, never, 3, 3},
                         Case{3, 5, powers, 4, 8}, Case{4, 2, powers, 4, 2}, Case{1, 9, powers, 1, 16}}) {
        const std::string what = std::to_string(c.width) + " × " + std::to_string(c.height) +
                                 (c.sides == powers ? " to powers of two" : " to sides that are not");
        std::vector<std::uint8_t> picture(static_cast<std::size_t>(c.width) * c.height * 4);
        for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : 40 + i);
        const auto texture =
            backend::sdl::GpuTexture::upload_padded(picture, c.width, c.height, {false, true}, c.sides);
        EXPECT_EQ(texture.width(), c.width) << what;
        EXPECT_EQ(texture.height(), c.height) << what;
        EXPECT_FLOAT_EQ(texture.extent_s(), static_cast<float>(c.width) / static_cast<float>(c.texture_width)) << what;
        EXPECT_FLOAT_EQ(texture.extent_t(), static_cast<float>(c.height) / static_cast<float>(c.texture_height)) << what;
        glBindTexture(GL_TEXTURE_2D, texture.id());
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        ASSERT_EQ(width, c.texture_width) << what;
        ASSERT_EQ(height, c.texture_height) << what;
        std::vector<std::uint8_t> stored(static_cast<std::size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, stored.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 4; ++k) {
                    const std::uint8_t got = stored[(static_cast<std::size_t>(y) * width + x) * 4 + k];
                    const bool inside = x < c.width && y < c.height;
                    EXPECT_EQ(got, inside ? picture[(static_cast<std::size_t>(y) * c.width + x) * 4 + k] : 0)
                        << what << " at " << x << ", " << y;
                }
    }
}

// Levels made ahead on another thread are uploaded in place of the texture's pixels only while
// the texture is still as they were made from it. Here they differ from the pixels, so that the
// frame shows which of the two went up.
TEST_F(RendererTest, LevelsMadeAheadStandForTheTextureOnlyAtTheirVersion) {
    auto filled = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> rgba(std::size_t(8) * 8 * 4, 255);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = r;
            rgba[i + 1] = g;
            rgba[i + 2] = b;
        }
        return rgba;
    };
    for (bool changed_since : {false, true}) {
        engine::Engine engine;
        engine.services().scenes.add("Sky", [](engine::Scene&) {});
        engine.scene().load_now("Sky");
        auto sky = engine::Texture::make("Sky", 8, 8);
        sky->pixels = filled(255, 0, 0);
        engine.scene().render_settings().sky->set_texture("_DownTex", sky);
        renderer->adopt_levels(sky, sky->version,
                               backend::sdl::TextureLevels::make(filled(0, 0, 255), 8, 8, {false, true}));
        if (changed_since) {
            sky->pixels = filled(0, 255, 0);
            sky->version += 1;
        }
        renderer->draw(engine.scene(), window->pixels(), 0.0);
        const std::vector<std::uint8_t> frame = read_frame();
        window->swap();
        const engine::Screen screen = window->pixels();
        const std::uint8_t* centre = &frame[(std::size_t(screen.height / 2) * screen.width + screen.width / 2) * 4];
        EXPECT_EQ(centre[0], 0) << (changed_since ? "the pixels as changed" : "the levels made ahead");
        EXPECT_EQ(centre[1], changed_since ? 255 : 0);
        EXPECT_EQ(centre[2], changed_since ? 0 : 255);
    }
}

// The smaller levels are made on the processor; a surface seen far away must look as it would
// with the driver's own mipmaps.
TEST_F(RendererTest, MipmapsMatchTheDriversOwn) {
    struct Size {
        int width;
        int height;
    };
    for (Size size : {Size{64, 64}, Size{37, 10}, Size{5, 3}, Size{1, 6}, Size{160, 90}}) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.width) * size.height * 4);
        std::uint32_t noise = 12345;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            noise = noise * 1664525u + 1013904223u;
            // Opaque, so that the driver's levels can be made from the same bytes.
            pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(noise >> 24);
        }
        auto ours = backend::sdl::GpuTexture::upload_rgba(pixels, size.width, size.height, {false, true});
        backend::sdl::GlTexture theirs = backend::sdl::make_texture();
        glBindTexture(GL_TEXTURE_2D, theirs.get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        auto level_of = [](GLuint texture, GLint level) {
            glBindTexture(GL_TEXTURE_2D, texture);
            GLint width = 0, height = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
            glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            if (!rgba.empty()) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            return rgba;
        };
        const int levels = 1 + static_cast<int>(std::floor(std::log2(std::max(size.width, size.height))));
        for (GLint level = 1; level <= levels; ++level) {
            std::vector<std::uint8_t> a = level_of(ours.id(), level), b = level_of(theirs.get(), level);
            ASSERT_EQ(a.size(), b.size()) << size.width << "x" << size.height << " level " << level;
            int worst = 0;
            for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
            // Each level is rounded to whole steps and made from the last, so a step's rounding
            // may compound; a wrong filter or a shifted texel is off by tens.
            EXPECT_LE(worst, level == 1 ? 1 : 3) << size.width << "x" << size.height << " level " << level;
        }
    }
}

TEST_F(RendererTest, CopiesOfWhatIsGoneAreFreed) {
    renderer->set_cache_limits(20, 5);
    window_test::HeadlessDemo demo;
    draw(demo);
    std::size_t meshes = renderer->cached_meshes();
    for (engine::SceneObject* dot : demo.scene().find_all_by_tag("Trace")) demo.scene().destroy(*dot);
    demo.engine.services().input.begin_frame();
    demo.engine.step();  // the destruction takes effect; the dots' shared mesh is freed with them
    for (int i = 0; i < 5; ++i) draw(demo);
    EXPECT_EQ(renderer->cached_meshes(), meshes - 1) << "freed at the next sweep, not after the idle time";

    // Hidden things keep their copies for a while, then lose them.
    demo.scene().find_by_name("Planet Small")->set_active(false);
    for (int i = 0; i < 10; ++i) draw(demo);
    EXPECT_EQ(renderer->cached_textures(), 4u) << "sky, gas giant, ice world, badge";
    for (int i = 0; i < 20; ++i) draw(demo);
    EXPECT_EQ(renderer->cached_textures(), 3u);

    // A text that changes every frame (a timer) does not pile up textures.
    auto& counts = demo.scene().find_path("Canvas/Panel/Counts")->get<engine::Text>();
    for (int i = 0; i < 60; ++i) {
        counts.text = std::to_string(i);
        draw(demo);
    }
    EXPECT_LT(renderer->cached_texts(), 40u);
}

}  // namespace
