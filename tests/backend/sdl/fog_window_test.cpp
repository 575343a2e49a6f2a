// A dark battle drawn in a real window: the fog's clear circles sit on the ship and on the shot
// as the player sees them, whatever height the fog plane is drawn at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "backend/sdl/window_app.hpp"
#include "content/scenes.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/app/launch_options.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "support/temp_folder.hpp"
#include "window_fixture.hpp"

namespace {

using window_test::Picture;
using window_test::Rgb;

// Under the fog the field is exactly black; where it is clear, the sky's faint haze shows.
bool clear(Rgb c) { return c.sum() > 3; }

// The share of clear pixels over the part of a ring around `centre` (pixels) that lies towards
// `towards` (a unit screen direction), 35° either side of it: radii from 45 % to 85 % of `radius`.
float clear_share(const Picture& picture, engine::vec2 centre, float radius, engine::vec2 towards) {
    int seen = 0, clear_ones = 0;
    for (float r = 0.45f * radius; r <= 0.85f * radius; r += 2.0f) {
        for (int step = -40; step <= 40; ++step) {
            const float angle = std::atan2(towards.y, towards.x) + 0.6f * static_cast<float>(step) / 40.0f;
            const engine::vec2 p = centre + r * engine::vec2(std::cos(angle), std::sin(angle));
            ++seen;
            clear_ones += clear(picture.at(p.x, p.y)) ? 1 : 0;
        }
    }
    return static_cast<float>(clear_ones) / static_cast<float>(seen);
}

// A training battle in the dark on one saved scenario, drawn for `frames` frames with `script`:
// the last frame's picture, and where the ship and the first shot are on it.
struct DarkBattle {
    Picture picture;
    engine::vec2 ship{0.0f};
    engine::vec2 shot{0.0f};
    engine::vec2 shot_heading{0.0f};  // on the screen, of unit length
    bool shot_in_flight = false;
    float pixels_per_unit = 0.0f;  // of the field
};

DarkBattle play_in_the_dark(std::uint64_t frames, const std::string& script) {
    test::TempFolder folder;
    // One small planet far from the shot's straight path, so that nothing bends it.
    folder.write("CustomGames.json",
                 R"({"gamesConfig":[{"name":"Open field","difficulty":0,"planets":[{"name":"Planet - 0","x":30,"z":40,"scale":0.2}]}]})");
    engine::Options options;
    options.data_dir = folder.path();
    options.screen = engine::Screen{1280, 720};
    options.seed = 5;
    options.launch.scene = "Level - Generic";
    game::LaunchMode mode;
    mode.level = -1;
    mode.scenario = 0;
    mode.dark = true;
    game::write_launch_mode(options.launch.game_options, mode);
    options.launch.no_analytics = true;
    options.frames = frames;
    options.screenshot_file = folder.file("fog.png");
    if (!script.empty()) options.script_file = folder.write("play.script", script);

    engine::Engine engine;
    engine.services().resources = engine::builtin_resources();
    content::register_scenes(engine.services().scenes);
    DarkBattle out;
    EXPECT_EQ(backend::sdl::run_window(engine, options, content::first_scene), 0);
    out.picture = Picture::load(options.screenshot_file);
    engine::Scene& scene = engine.scene();
    engine::SceneObject* camera_object = scene.find_by_name("Main Camera");
    engine::SceneObject* ship = scene.find_by_tag("Spaceship_Playable_1");
    if (camera_object == nullptr || ship == nullptr) {
        ADD_FAILURE() << "no battle to look at";
        return out;
    }
    const engine::Camera& camera = camera_object->get<engine::Camera>();
    auto on_screen = [&](engine::vec3 p) { return camera.world_to_screen_point(p, engine.services().screen); };
    out.pixels_per_unit = on_screen(engine::vec3(1, 0, 0)).x - on_screen(engine::vec3(0, 0, 0)).x;
    out.ship = on_screen(ship->position());
    if (engine::SceneObject* shot = scene.find_by_tag("Bullet_Plasma")) {
        out.shot_in_flight = true;
        out.shot = on_screen(shot->position());
        const engine::vec3 speed = shot->get<game::GO_Bullet_Plasma>().Speed;
        out.shot_heading = glm::normalize(on_screen(shot->position() + speed) - out.shot);
    }
    return out;
}

// Both circles are measured on the field: radius 10 round a ship, 5 round a shot.
TEST(FogWindow, TheFogIsClearAroundTheShipAndTheShotWhereTheyAreSeen) {
    {
        const DarkBattle before_firing = play_in_the_dark(40, "");
        ASSERT_FALSE(before_firing.picture.empty());
        for (engine::vec2 side : {engine::vec2(1, 0), engine::vec2(-1, 0), engine::vec2(0, 1), engine::vec2(0, -1)}) {
            SCOPED_TRACE(testing::Message() << "around the ship at x " << before_firing.ship.x << ", towards "
                                            << side.x << " " << side.y);
            EXPECT_GT(clear_share(before_firing.picture, before_firing.ship, 10.0f * before_firing.pixels_per_unit, side),
                      0.6f);
        }
        EXPECT_EQ(before_firing.picture.count({900, 450, 200, 150}, clear), 0) << "far from the ship the fog is whole";
    }
    // A straight shot to the right at full strength from the ship at (-35, 21). Behind the shot
    // its trail is clear anyway: ahead of it and to its sides only its own circle clears the fog.
    const DarkBattle firing = play_in_the_dark(80, "60 field-down -33 21\n61 field-move 3 21\n62 field-up 3 21\n");
    ASSERT_FALSE(firing.picture.empty());
    ASSERT_TRUE(firing.shot_in_flight);
    const engine::vec2 ahead = firing.shot_heading;
    for (engine::vec2 side : {ahead, engine::vec2(-ahead.y, ahead.x), engine::vec2(ahead.y, -ahead.x)}) {
        SCOPED_TRACE(testing::Message() << "around the shot at x " << firing.shot.x << ", towards " << side.x << " "
                                        << side.y);
        EXPECT_GT(clear_share(firing.picture, firing.shot, 5.0f * firing.pixels_per_unit, side), 0.6f);
    }
}

}  // namespace
