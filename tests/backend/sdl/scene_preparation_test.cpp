/*
 * Checks how ScenePreparation holds a newly loaded scene until it can be shown: ready() turns true
 * only once the scene's start steps have run and its lazy texture has been painted on another
 * thread. Each test builds a PlanetScene, which loads "Field" without stepping it, so the test
 * decides with engine.step() when the start steps run. Loading "Field" again begins the cycle
 * anew.
 */
#include "backend/sdl/scene_preparation.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/engine.hpp"

namespace {

using backend::sdl::ScenePreparation;

/// A scene whose planet, as a battle's, is built by a start step, with a lazy surface that
/// records the thread that painted it.
struct PlanetScene {
    // Atomic because the painter stores it from whichever thread paints, while the test reads it
    // on its own.
    std::atomic<bool> painted_elsewhere{false};
    std::thread::id test_thread = std::this_thread::get_id();
    // The painter captures this, so the PlanetScene must outlive any painting; the tests declare
    // their ScenePreparation after it, which destroys the preparation first.
    engine::TexturePtr surface = engine::Texture::make_lazy("surface", 4, 4, false, [this] {
        painted_elsewhere = std::this_thread::get_id() != test_thread;
        // 4x4 pixels of four bytes each, 64 in all. Alpha is 200 too, so premultiplying visibly
        // changes the colours.
        return std::vector<std::uint8_t>(4 * 4 * 4, 200);
    });
    engine::Engine engine;

    class BuildsPlanet final : public engine::ComponentOf<BuildsPlanet> {
    public:
        engine::TexturePtr surface;
        void on_start() override {
            auto material = std::make_shared<engine::Material>();
            material->set_texture("_MainTex", surface);
            object().add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(), material);
        }
    };

    // The surface can be assigned after add() because on_start, which reads it, runs only at the
    // first engine.step().
    PlanetScene() {
        engine.services().scenes.add("Field", [this](engine::Scene& scene) {
            scene.create("Manager").add<BuildsPlanet>().surface = surface;
        });
        engine.scene().load_now("Field");
    }
};

TEST(ScenePreparation, ANewSceneWaitsForItsStartStepsAndThenForItsTexturesPaintedElsewhere) {
    PlanetScene field;
    ScenePreparation preparation;
    engine::Scene& scene = field.engine.scene();
    EXPECT_FALSE(preparation.ready(scene)) << "its start steps have not run";
    EXPECT_FALSE(preparation.holds_back(scene)) << "the game must step to run them";
    EXPECT_FALSE(field.surface->painted());

    field.engine.step();
    // Painting runs alongside, so the test polls; the deadline turns a painting that never ends
    // into a failed check instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!preparation.ready(scene) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(preparation.ready(scene));
    EXPECT_FALSE(preparation.holds_back(scene));
    EXPECT_TRUE(field.surface->painted());
    EXPECT_TRUE(field.painted_elsewhere) << "painted off the game's thread";
    // With its levels for the GPU, premultiplied, made there too, and handed over once.
    std::vector<ScenePreparation::Painted> painted = preparation.take_painted();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].texture, field.surface);
    EXPECT_EQ(painted[0].version, field.surface->version);
    ASSERT_EQ(painted[0].levels.levels.size(), 3u) << "4x4, 2x2, 1x1";
    // Colour times alpha, rounded to the nearest: 200 * 200 + 127 = 40127, and divided by 255 that
    // gives 157.
    EXPECT_EQ(painted[0].levels.levels[0].rgba[0], (200 * 200 + 127) / 255);
    EXPECT_TRUE(preparation.take_painted().empty());
    EXPECT_TRUE(preparation.ready(scene));

    // The next load is a new scene again.
    scene.load_now("Field");
    // The surface is the same object and already painted, yet the scene is not ready: the new
    // load's start steps are still to run.
    EXPECT_FALSE(preparation.ready(scene));
}

TEST(ScenePreparation, AFirstFrameIsRehearsedOncePerLoadWhileItsTexturesPaint) {
    PlanetScene field;
    ScenePreparation preparation;
    engine::Scene& scene = field.engine.scene();
    // Asking too early does not use up the rehearsal: the call after the step still gets it.
    EXPECT_FALSE(preparation.take_rehearsal(scene)) << "nothing to draw before the start steps";
    field.engine.step();
    EXPECT_TRUE(preparation.take_rehearsal(scene));
    EXPECT_FALSE(preparation.take_rehearsal(scene)) << "once";

    scene.load_now("Field");
    EXPECT_FALSE(preparation.take_rehearsal(scene));
    field.engine.step();
    EXPECT_TRUE(preparation.take_rehearsal(scene)) << "a new load is rehearsed again";
}

TEST(ScenePreparation, FinishingPaintsEverythingBeforeItReturns) {
    PlanetScene field;
    ScenePreparation preparation;
    field.engine.step();
    preparation.finish(field.engine.scene());
    EXPECT_TRUE(field.surface->painted());
    EXPECT_TRUE(preparation.ready(field.engine.scene()));
}

}  // namespace
