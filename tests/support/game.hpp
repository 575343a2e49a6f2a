#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/device/device_services.hpp"
#include "engine/json/json.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/script.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "platform/platform_services.hpp"
#include "support/platform_fakes.hpp"
#include "support/temp_folder.hpp"

namespace test {

/// How a Game is set up.
struct GameSetup {
    std::uint64_t seed = 7;
    /// The system language the device reports.
    std::string language = "en";
    /// The platform's sound pool and analytics client are the game's recorders (`pool`,
    /// `analytics`); otherwise the platform's own.
    bool fake_platform = false;
    /// With `fake_platform`: the analytics client, the recorder or the platform's embedded one.
    Analytics analytics = Analytics::fake;
    /// The synthesised sounds among the resources (the menus play without them).
    bool sounds = true;
    /// The scenes the start-up may open are stand-ins, each holding one object named
    /// "Scene:<name>" so that a test sees which one was built; an empty scene "Test" is open.
    bool stand_in_scenes = false;
};

/// Battles opened through the start-up scene: the platform's own services.
GameSetup battle_setup(std::uint64_t seed = 7);
/// The menus from the first scene: the recorders in place of the platform, no sounds.
GameSetup menu_setup(const std::string& language = "en", std::uint64_t seed = 5);
/// The start-up sequence alone: the recorders in place of the platform and stand-ins for every
/// scene it may open.
GameSetup startup_setup(Analytics analytics = Analytics::fake);

/// The mode a battle opens with, as the menus would leave it in the application manager.
struct BattleMode {
    std::int32_t level = 1;
    std::int32_t ai_level = 0;
    std::int32_t custom_scenario = -1;
    bool dark = false;
    std::string scene = "Level - Generic";
};

/// The real game, headless: every scene registered, the real catalogue and text tables, a fresh
/// data folder, and frames driven with headless-script lines ("1 click Canvas/Main/Buttons/
/// Training", "2 field-down -20 21"). Helpers open the main menu, a battle or the start-up alone.
class Game {
public:
    explicit Game(const GameSetup& setup = {});

    engine::Scene& scene() { return engine.scene(); }
    engine::Services& services() { return engine.services(); }
    game::AppManager& app();
    game::GameManager& gm();
    game::GameObjectsAllocator& catalogue() { return scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>(); }
    engine::HeadlessDevice& device() { return static_cast<engine::HeadlessDevice&>(*services().device); }
    engine::RecordingAudioDevice& audio() { return static_cast<engine::RecordingAudioDevice&>(*services().audio); }

    // --- frames and input ----------------------------------------------------------------------
    /// Frames with the queued script lines, each in the frame it names (1 = the next frame).
    void step(int frames = 1);
    /// Queues script lines; frames count from the next step.
    void script(const std::string& text);
    /// Clicks the widget at a scene path and runs that frame and the next (so that a scene the
    /// click asked for is loaded and has built itself).
    void click(const std::string& path);
    /// Runs frames until `done` holds, at most `limit`; the frames run.
    int run_until(const std::function<bool()>& done, int limit);
    /// The quit step, as the application ends.
    void quit() { scene().quit(); }

    // --- what the game shows and keeps -----------------------------------------------------------
    /// The text of the Text at a scene path; "" when there is none.
    std::string text_at(const std::string& path);
    /// Whether the object at a scene path is shown (active with every parent).
    bool shown(const std::string& path);
    /// A component's public fields as the state dump writes them.
    static engine::Json fields(const engine::Component& component);
    engine::Json app_fields() { return fields(app()); }
    std::vector<engine::SceneObject*> tagged(const std::string& tag) { return scene().find_all_by_tag(tag); }
    /// True when some log line contains `fragment`.
    bool log_has(const std::string& fragment);

    // --- the start-up and the menus (game_menus.cpp) -------------------------------------------
    /// Builds the start-up scene (its first frame has not run yet).
    void open_startup() { scene().load_now(content::first_scene); }
    /// Steps until the start-up sequence has opened another scene: the number of frames it
    /// took, or -1 after `max_frames`.
    int run_until_out_of_startup(int max_frames = 300);

    /// Runs the start-up scene until the main menu is up and has run its first frame.
    void open_main_menu();
    /// The "value" parameters of the "Click" events reported so far, in order.
    std::vector<std::string> clicks() const;
    /// The catalogue's ship class and colour whose template a showcase model was cloned from
    /// (told by the meshes and materials it draws with); {-1, -1} when none matches.
    std::pair<int, int> variant_of(const engine::SceneObject& model);
    /// Writes the saved scenarios: one entry per name, each with `planets` planets.
    void save_scenarios(const std::vector<std::string>& names, int planets = 1);
    /// Writes the saved scenarios: one entry per layout, each planet as {x, z, scale}.
    void save_layouts(const std::vector<std::vector<engine::vec3>>& layouts);
    /// The saved scenarios as the file holds them.
    engine::Json saved_scenarios();

    // --- battles (game_battle.cpp) -------------------------------------------------------------
    /// Opens the mode's scene through the start-up scene, as the command line of the headless
    /// driver does; runs the first frame, in which the battle controller builds the field.
    void open_battle(const BattleMode& mode);
    /// The ship of a person, by player number; nullptr when there is none.
    engine::SceneObject* ship(int player);
    engine::SceneObject* computer_ship();
    /// Presses on the field along `heading` (degrees, 0 = +x, 90 = +z) from the ship, drags
    /// outwards or back so that the strength becomes `strength`, and releases: three frames.
    /// The ship must be ready to fire.
    void aim_and_fire(int player, float heading, float strength);
    /// Waits until the ship of `player` may fire again (its reload and the shared cool-down).
    void wait_until_ready(int player);
    /// Shots on the field, also those fired this frame that have not tagged themselves yet.
    std::size_t shots_in_flight();
    /// Takes every power-up off the field after each frame, for rounds whose shots must meet
    /// nothing but what the test placed.
    bool sweep_power_ups = false;

    // Declared first: the folder outlives the engine that writes into it.
    TempFolder data;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<RecordingPool> pool = std::make_shared<RecordingPool>();

private:
    std::unique_ptr<platform::ScopedFactories> m_factories;

public:
    engine::Engine engine;

private:
    std::vector<engine::ScriptEvent> m_pending;
};

}  // namespace test
