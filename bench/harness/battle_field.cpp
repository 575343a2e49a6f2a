#include "harness/battle_field.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content/catalogue.hpp"
#include "content/scenes.hpp"
#include "content/templates/battle_templates.hpp"
#include "engine/json/json.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/launch_options.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace bench {

namespace {

constexpr const char* battle_scene = "Level - Generic";
constexpr std::int32_t two_players = -2;
// Bounds the start-up's wait (it waits for nothing but frames headless).
constexpr int startup_frame_limit = 600;
// The stream of shots: from the left end of the field across it, at the speed of a shot of
// middle strength, each a little off the straight line. Shots of one stream seldom meet, so that
// nearly every shot flies until it leaves the field or meets a planet or a power-up.
constexpr float stream_x_low = -46.0f;
constexpr float stream_x_high = -30.0f;
constexpr float stream_z_low = -6.0f;
constexpr float stream_z_high = 46.0f;
constexpr float stream_speed = 30.0f;
constexpr float stream_spread = 0.05f;  // radians either side
constexpr float shot_clearance = 1.2f;
// Shots fired in one frame at most.
constexpr std::size_t shots_per_frame = 28;
// Power-ups come back once a second of game clock after they were taken.
constexpr int power_up_frames = 60;
// Draws per shot or power-up before taking the last candidate anyway.
constexpr int spot_draw_limit = 64;

[[noreturn]] void fail(const engine::Log& log, const std::string& message) {
    for (const engine::LogLine& line : log.lines())
        std::fprintf(stderr, "bench: log, frame %llu: %s\n", static_cast<unsigned long long>(line.frame), line.text.c_str());
    std::fprintf(stderr, "bench: %s\n", message.c_str());
    std::exit(1);
}

// Nine planets in three rows between the ships, sizes as the missions use.
std::string nine_planet_scenario() {
    engine::Json planets = engine::Json::array();
    const float xs[3] = {-18.0f, 0.0f, 18.0f};
    const float zs[3] = {6.0f, 21.0f, 36.0f};
    int k = 0;
    for (float z : zs)
        for (float x : xs) {
            const float scale = 0.12f + 0.02f * static_cast<float>(k % 4);
            const float shift = k % 2 == 0 ? 3.0f : -3.0f;
            planets.push_back(engine::Json{{"name", "Planet - " + std::to_string(k++)}, {"x", x + shift}, {"z", z}, {"scale", scale}});
        }
    engine::Json list = engine::Json::array();
    list.push_back(engine::Json{{"name", "Bench"}, {"difficulty", 0}, {"planets", planets}});
    return engine::to_compact_text(engine::Json{{"gamesConfig", list}});
}

float reach_of(const engine::SceneObject& object) {
    const auto* volume = object.find<engine::CollisionVolume>();
    const float radius = volume != nullptr ? volume->radius : 0.0f;
    return radius * object.local_scale().x;
}

}  // namespace

BattleField::BattleField(std::uint64_t seed, float trace_lifetime) : m_random(seed + 1) {
    for (int colour = 0; colour < content::ship_colour_count; ++colour)
        m_traces.push_back(content::trace_template(colour, trace_lifetime));
    engine::Services& services = m_engine.services();
    services.resources = engine::Resources(engine::embedded_resources);
    services.storage.set_data_folder(m_data.path());
    services.random.reseed(seed);
    content::register_game(services);
    m_data.write("CustomGames.json", nine_planet_scenario());
    open_battle();
}

void BattleField::open_battle() {
    engine::Services& services = m_engine.services();
    engine::LaunchSettings& launch = services.launch;
    launch.scene = battle_scene;
    game::LaunchMode mode;
    mode.level = two_players;
    mode.scenario = 0;
    mode.dark = true;
    game::write_launch_mode(launch.game_options, mode);
    launch.no_analytics = true;
    if (!scene().load_now(content::first_scene)) fail(m_engine.services().log, "no start-up scene");
    for (int frame = 0; frame < startup_frame_limit && scene().active_name() != battle_scene; ++frame) step();
    if (scene().active_name() != battle_scene) fail(m_engine.services().log, "the start-up did not open the battle");
    // The battle controller's start step builds the field; planets and ships tag themselves at
    // their own start steps, in the frame after.
    step();
    step();
    const std::size_t planets = scene().count_with_tag(game::GO_Obstacle_Planet::tag);
    if (planets != battle_planets) fail(m_engine.services().log, "the battle has " + std::to_string(planets) + " planets");
    for (int player = 1; player <= 2; ++player) {
        engine::SceneObject* ship = scene().find_by_tag("Spaceship_Playable_" + std::to_string(player));
        if (ship == nullptr) fail(m_engine.services().log, "no ship for player " + std::to_string(player));
        if (auto* volume = ship->find<engine::CollisionVolume>()) volume->set_enabled(false);
    }
    engine::SceneObject* fog = scene().find_by_name("FogOfWar");
    if (fog == nullptr || !fog->active_in_hierarchy()) fail(m_engine.services().log, "the fog is off");
}

void BattleField::step() {
    m_engine.services().input.begin_frame();
    m_engine.step();
}

bool BattleField::clear_of_shots(engine::vec3 at) const {
    for (engine::vec3 other : m_near_start)
        if (glm::length(at - other) < shot_clearance) return false;
    return true;
}

bool BattleField::free_spot(engine::vec3 at, float clearance) {
    for (engine::SceneObject* planet : scene().find_all_by_tag(game::GO_Obstacle_Planet::tag))
        if (glm::length(at - planet->position()) < reach_of(*planet) + clearance) return false;
    return true;
}

void BattleField::fire_one() {
    // Players take turns, as in the battle; each shot is the firing ship's own ammunition.
    const int player = 1 + m_fired++ % 2;
    engine::SceneObject* ship = scene().find_by_tag("Spaceship_Playable_" + std::to_string(player));
    auto* playable = ship != nullptr ? ship->find<game::GO_Spaceship_Playable>() : nullptr;
    engine::SceneObject* app = scene().find_by_name("App_Manager");
    auto* catalogue = app != nullptr ? app->find<game::GameObjectsAllocator>() : nullptr;
    if (playable == nullptr || catalogue == nullptr || !playable->Ammunition_Type) fail(m_engine.services().log, "no ship to fire from");

    engine::vec3 at(0.0f);
    for (int draw = 0; draw < spot_draw_limit; ++draw) {
        at = engine::vec3(m_random.range(stream_x_low, stream_x_high), 0.0f, m_random.range(stream_z_low, stream_z_high));
        if (clear_of_shots(at)) break;
    }
    const float heading = m_random.range(-stream_spread, stream_spread);
    engine::SceneObject& shot = scene().instantiate(playable->Ammunition_Type, at, engine::vec3(0.0f));
    m_shots.push_back(shot.id());
    m_near_start.push_back(at);
    auto& plasma = shot.add<game::GO_Bullet_Plasma>();
    plasma.Speed = engine::vec3(std::cos(heading), 0.0f, std::sin(heading)) * stream_speed;
    plasma.Shooting_Player = player;
    const auto colour = static_cast<std::size_t>(playable->Color_Number);
    if (colour < m_traces.size()) plasma.Bullet_Trace = m_traces[colour];
}

void BattleField::top_up_power_ups() {
    engine::SceneObject* app = scene().find_by_name("App_Manager");
    auto* catalogue = app != nullptr ? app->find<game::GameObjectsAllocator>() : nullptr;
    if (catalogue == nullptr) return;
    for (const game::PowerUpType& type : catalogue->Power_Up_Types) {
        const std::string& name = type.Game_Model.root().name;
        bool present = false;
        for (engine::SceneObject* p : scene().find_all_by_tag("Power_Up")) present = present || p->name() == name;
        if (present) continue;
        engine::vec3 at(0.0f);
        for (int draw = 0; draw < spot_draw_limit; ++draw) {
            at = engine::vec3(m_random.range(-25.0f, 25.0f), 0.0f, m_random.range(0.0f, 42.0f));
            if (free_spot(at, 3.0f)) break;
        }
        scene().instantiate(type.Game_Model, at, m_random.rotation());
    }
}

void BattleField::keep_in_flight(std::size_t count) {
    // A full stream builds up over the first seconds, as a volley would.
    const std::size_t flying = shots_in_flight();
    // Only shots still near the start of the stream can be in a new one's way.
    m_near_start.clear();
    for (engine::ObjectId id : m_shots)
        if (const engine::SceneObject* shot = scene().find(id); shot->position().x < stream_x_high + shot_clearance)
            m_near_start.push_back(shot->position());
    for (std::size_t n = flying; n < count && n < flying + shots_per_frame; ++n) fire_one();
    if (m_calls++ % power_up_frames == 0) top_up_power_ups();
}

std::size_t BattleField::shots_in_flight() {
    std::erase_if(m_shots, [&](engine::ObjectId id) {
        const engine::SceneObject* shot = scene().find(id);
        return shot == nullptr || shot->doomed();
    });
    return m_shots.size();
}

std::size_t BattleField::trace_dots() { return scene().count_with_tag("Trace"); }

}  // namespace bench
