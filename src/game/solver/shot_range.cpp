#include "game/solver/shot_range.hpp"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/scene/ref.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/launch_options.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/fog/fog_of_war_manager.hpp"

namespace game::solver {

namespace {

constexpr const char* startup_scene = "Startup";
constexpr const char* battle_scene = "Level - Generic";
// Frames the start-up may take to open the battle.
constexpr int startup_frame_limit = 600;
// Every battle starts from the same draw, so that a flight does not depend on the ones before.
constexpr std::uint64_t battle_seed = 1;

std::string make_scratch_folder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "gravity-duel-solver-XXXXXX").string();
    return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

template <class T>
T* find_live(const engine::Scene& scene) {
    for (engine::SceneObject* o : scene.objects())
        if (auto* c = o->find<T>(); c != nullptr && !o->doomed()) return c;
    return nullptr;
}

engine::SceneObject* first_players_shot(const engine::Scene& scene) {
    for (engine::SceneObject* o : scene.objects())
        if (auto* shot = o->find<GO_Bullet_Plasma>(); shot != nullptr && !o->doomed() && shot->Shooting_Player == 1)
            return o;
    return nullptr;
}

bool same_field(const GameConfig& a, const GameConfig& b) {
    if (a.planets.size() != b.planets.size()) return false;
    for (std::size_t i = 0; i < a.planets.size(); ++i) {
        const PlanetConfig& p = a.planets[i];
        const PlanetConfig& q = b.planets[i];
        if (p.name != q.name || p.x != q.x || p.z != q.z || p.scale != q.scale) return false;
    }
    return true;
}

}  // namespace

ShotRange::ShotRange(const engine::SceneRegistry& scenes, const engine::Resources& resources)
    : m_folder(make_scratch_folder()) {
    if (m_folder.empty()) return;
    engine::Services& services = m_engine.services();
    services.scenes = scenes;
    services.resources = resources;
    services.storage.set_data_folder(m_folder);
    engine::LaunchSettings& launch = services.launch;
    launch.scene = battle_scene;
    LaunchMode mode;
    mode.level = 1;
    mode.ai_level = 0;
    mode.scenario = -1;
    write_launch_mode(launch.game_options, mode);
    launch.no_analytics = true;
    if (!m_engine.scene().load_now(startup_scene)) return;
    for (int frame = 0; frame < startup_frame_limit && m_engine.scene().active_name() != battle_scene; ++frame) step();
    m_ready = m_engine.scene().active_name() == battle_scene;
}

ShotRange::~ShotRange() {
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
}

void ShotRange::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        m_engine.services().input.begin_frame();
        m_engine.step();
    }
}

bool ShotRange::open_battle(const GameConfig& layout) {
    engine::Scene& scene = m_engine.scene();
    m_engine.services().random.reseed(battle_seed);
    if (!scene.load_now(battle_scene)) return false;
    step();  // the battle controller's start step builds the field
    GameManager* gm = find_live<GameManager>(scene);
    if (gm == nullptr) return false;
    // The fog only shades what a player sees, and uncovering it is most of a frame's work.
    if (auto* fog = find_live<FogOfWarManager>(scene)) fog->set_enabled(false);
    gm->Clean_Planets();
    gm->Generate_Layout_From_GameConfig(layout, 0);
    step();  // the old planets go at the end of this frame
    return find_live<GO_Spaceship_Playable>(scene) != nullptr && find_live<GO_Spaceship_AI>(scene) != nullptr;
}

bool ShotRange::battle_as_it_was() {
    const engine::Scene& scene = m_engine.scene();
    const GameManager* gm = find_live<GameManager>(scene);
    return gm != nullptr && !gm->Paused && find_live<GO_Spaceship_Playable>(scene) != nullptr &&
           find_live<GO_Spaceship_AI>(scene) != nullptr && find_live<GO_Bullet_Plasma>(scene) == nullptr;
}

ShotRange::Flight ShotRange::fire(const GameConfig& layout, Aim aim, bool keep_path) {
    Flight flight;
    if (!m_ready) return flight;
    if (!m_open_layout || !same_field(*m_open_layout, layout)) {
        m_open_layout.reset();
        if (!open_battle(layout)) return flight;
        m_open_layout = layout;
    }
    engine::Scene& scene = m_engine.scene();
    auto* ship = find_live<GO_Spaceship_Playable>(scene);
    // The dots change nothing in flight; without them a flight costs less.
    ship->No_Trace = 1;
    ship->aim(aim.heading, aim.strength);
    // Fired directly, the shot does not wait for the ship's reload.
    ship->Fire(0.0f, true);
    step();  // the shot starts
    // Found once: a handle reads absent from the end of the frame in which the shot ended.
    const engine::Ref<engine::SceneObject> shot(first_players_shot(scene));
    for (int frame = 0; frame < max_flight_frames && shot; ++frame) {
        if (keep_path) flight.path.push_back(shot->position());
        step();
    }
    flight.won = find_live<GO_Spaceship_AI>(scene) == nullptr;
    if (!battle_as_it_was()) m_open_layout.reset();
    return flight;
}

}  // namespace game::solver
