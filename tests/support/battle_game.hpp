#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/script.hpp"
#include "engine/scene/scene.hpp"
#include "support/temp_folder.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_spaceship_playable.hpp"

namespace test {

/// The mode a battle opens with, as the menus would leave it in the application manager.
struct BattleMode {
    std::int32_t level = 1;
    std::int32_t ai_level = 0;
    std::int32_t custom_scenario = -1;
    bool dark = false;
    std::string scene = "Level - Generic";
};

/// The real game, headless: every scene registered, the application manager of the start-up
/// scene, a fresh data folder, and frames driven with scripted pointer input.
class BattleGame {
public:
    explicit BattleGame(std::uint64_t seed = 7);

    engine::Scene& scene() { return engine.scene(); }
    engine::Services& services() { return engine.services(); }
    game::AppManager& app();
    game::GameManager& gm();

    /// Writes the mode into the application manager and opens its scene; runs the first frame,
    /// in which the battle controller builds the field.
    void open(const BattleMode& mode);
    /// Frames with the queued input: each queued script line goes into the frame it names,
    /// counted from the next frame (1).
    void step(int frames = 1);
    /// Queues script lines ("1 field-down -20 21", "3 click Canvas/…"), frames relative to the
    /// next step.
    void script(const std::string& text);
    /// Runs frames until `done` holds or `limit` frames have run; returns the frames run.
    int run_until(const std::function<bool()>& done, int limit);

    /// The ship of a person, by player number; nullptr when there is none.
    engine::SceneObject* ship(int player);
    engine::SceneObject* computer_ship();
    /// A public field of a component as the state dump shows it.
    engine::Json fields(const engine::Component& component) const;

    /// Presses on the field along `heading` (degrees, 0 = +x, 90 = +z) from the ship, drags
    /// outwards or back so that the strength becomes `strength`, and releases: three frames.
    /// The ship must be ready to fire.
    void aim_and_fire(int player, float heading, float strength);
    /// Waits until the ship of `player` may fire again (its reload and the shared cool-down).
    void wait_until_ready(int player);

    /// Shots on the field, also those fired this frame that have not tagged themselves yet.
    std::size_t shots_in_flight();
    std::vector<engine::SceneObject*> tagged(const std::string& tag) { return scene().find_all_by_tag(tag); }
    /// The text of the Text widget at a scene path ("" when absent).
    std::string text_at(const std::string& path);

    /// Writes the user's saved scenarios: one entry per layout, each planet as {x, z, scale}.
    void save_scenarios(const std::vector<std::vector<engine::vec3>>& layouts);
    /// Takes every power-up off the field after each frame, for rounds whose shots must meet
    /// nothing but what the test placed.
    bool sweep_power_ups = false;

    engine::Engine engine;
    TempFolder data;

private:
    std::vector<engine::ScriptEvent> m_pending;
};

}  // namespace test
