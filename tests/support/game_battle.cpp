/*
 * Opens battles through the start-up scene and plays them with scripted pointer input instead of
 * calling the ships directly. Ships and shots are found by their components in the scene's object
 * list, leaving out objects already doomed. A test opens the battle first, waits until a ship is
 * ready, then fires; aiming starts from the strength the ship has at that moment.
 */
#include "support/game.hpp"

#include <algorithm>

#include "engine/physics/rigid_body.hpp"
#include "game/app/launch_options.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"

namespace test {

void Game::open_battle(const BattleMode& mode) {
    // The start-up scene makes the application manager and opens the scene of the launch
    // settings once everything is ready, as the command line of the headless driver does.
    engine::LaunchSettings& launch = services().launch;
    launch.scene = mode.scene;
    game::LaunchMode launch_mode;
    launch_mode.level = mode.level;
    launch_mode.ai_level = mode.ai_level;
    launch_mode.scenario = mode.custom_scenario;
    launch_mode.dark = mode.dark;
    game::write_launch_mode(launch.game_options, launch_mode);
    launch.no_analytics = true;
    ASSERT_TRUE(scene().load_now(content::first_scene));
    // The frame count goes into the message only; the assertion below decides whether the battle
    // opened. A failed assertion leaves just this method, and the calling test goes on.
    const int frames = run_until([&] { return scene().active_name() == mode.scene; }, 600);
    ASSERT_EQ(scene().active_name(), mode.scene) << "start-up did not open the battle after " << frames << " frames";
    step();  // the battle controller's start step builds the field
}

void Game::save_layouts(const std::vector<std::vector<engine::vec3>>& layouts) {
    engine::Json list = engine::Json::array();
    int n = 0;
    for (const auto& layout : layouts) {
        engine::Json planets = engine::Json::array();
        int k = 0;
        // The vector is not a position in space: its y is written as z and its z as the scale.
        // {-20, 8, 0.2} becomes x -20, z 8, scale 0.2.
        for (const engine::vec3& p : layout)
            planets.push_back(engine::Json{{"name", "Planet - " + std::to_string(k++)}, {"x", p.x}, {"z", p.y}, {"scale", p.z}});
        list.push_back(engine::Json{{"name", "Saved " + std::to_string(n++)}, {"difficulty", 0}, {"planets", planets}});
    }
    data.write("CustomGames.json", engine::to_compact_text(engine::Json{{"gamesConfig", list}}));
}

// A doomed ship can still be in the object list, so it is skipped and the player counts as having
// none.
engine::SceneObject* Game::ship(int player) {
    for (engine::SceneObject* o : scene().objects())
        if (auto* p = o->find<game::GO_Spaceship_Playable>(); p != nullptr && p->Player == player && !o->doomed()) return o;
    return nullptr;
}

engine::SceneObject* Game::computer_ship() {
    for (engine::SceneObject* o : scene().objects())
        if (o->find<game::GO_Spaceship_AI>() != nullptr && !o->doomed()) return o;
    return nullptr;
}

std::size_t Game::shots_in_flight() {
    std::size_t n = 0;
    for (engine::SceneObject* o : scene().objects())
        if (o->find<game::GO_Bullet_Plasma>() != nullptr && !o->doomed()) ++n;
    return n;
}

void Game::aim_and_fire(int player, float heading, float strength) {
    engine::SceneObject* s = ship(player);
    ASSERT_NE(s, nullptr);
    const float current = fields(s->get<game::GO_Spaceship_Playable>())["Scale"].get<float>();
    // Strength grows by 1 for every 4.5 units that the pointer moves away from the ship.
    const float change = (strength - current) * 4.5f;
    // The press starts far enough out that the pointer never ends nearer than 8 units. From
    // strength 2 to 4, change is 9 and the drag goes from 8 to 17; from 2 to 0.5, change is -6.75
    // and it goes from 14.75 back to 8.
    const float near = 8.0f + std::max(0.0f, -change);
    const float far = near + change;
    const float h = heading * 3.14159265f / 180.0f;
    const engine::vec3 at = s->position();
    auto point = [&](float d) {
        return std::to_string(at.x + d * std::cos(h)) + " " + std::to_string(at.z + d * std::sin(h));
    };
    // The release repeats the point of the move, so the last pointer position still matches the
    // wanted strength.
    script("1 field-down " + point(near) + "\n2 field-move " + point(far) + "\n3 field-up " + point(far) + "\n");
    step(3);
}

void Game::wait_until_ready(int player) {
    engine::SceneObject* s = ship(player);
    ASSERT_NE(s, nullptr);
    // This reference is held while frames run, so the ship has to survive the wait.
    auto& playable = s->get<game::GO_Spaceship_Playable>();
    run_until(
        [&] {
            // Both the ship's own time and the shared one must lie more than a whole frame in the
            // past. The wait ends after 600 frames either way.
            const float now = services().clock.time();
            return now > playable.Next_Fire_Time + engine::frame_time && now > gm().Next_Fire_Time + engine::frame_time;
        },
        600);
}

}  // namespace test
