#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/script.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_world.hpp"
#include "game/battle/game_manager.hpp"
#include "support/temp_folder.hpp"

namespace test {

/// The whole game headless from its first scene: every scene registered, the real catalogue
/// and text tables, a fresh data folder, an analytics client that records its events, and
/// pointer input given as headless-script lines ("click Canvas/Main/Buttons/Training").
class MenuGame {
public:
    explicit MenuGame(const std::string& language = "en", std::uint64_t seed = 5);

    engine::Scene& scene() { return engine.scene(); }
    engine::Services& services() { return engine.services(); }
    game::AppManager& app() { return *game::AppManager::instance; }
    game::GameManager& gm();
    engine::HeadlessDevice& device() { return static_cast<engine::HeadlessDevice&>(*services().device); }

    /// Runs the start-up scene until the main menu is up and has run its first frame.
    void start();
    /// Frames with the queued script lines, each in the frame it names (1 = the next frame).
    void step(int frames = 1);
    /// Queues script lines; frames count from the next step.
    void script(const std::string& text);
    /// Clicks the widget at a scene path and runs that frame and the next (so that a scene the
    /// click asked for is loaded and has built itself).
    void click(const std::string& path);
    /// Runs frames until `done` holds, at most `limit`; the frames run.
    int run_until(const std::function<bool()>& done, int limit);

    /// The text of the Text at a scene path; "" when there is none.
    std::string text_at(const std::string& path);
    /// Whether the object at a scene path is shown (active with every parent).
    bool shown(const std::string& path);
    /// The public fields of the application manager, as the state dump writes them.
    engine::Json app_fields();
    /// The "value" parameters of the "Click" events reported so far, in order.
    std::vector<std::string> clicks() const;
    /// The catalogue's ship class and colour whose template a showcase model was cloned from
    /// (told by the meshes and materials it draws with); {-1, -1} when none matches.
    std::pair<int, int> variant_of(const engine::SceneObject& model);
    /// Writes the saved scenarios: one entry per name, each with `planets` planets.
    void save_scenarios(const std::vector<std::string>& names, int planets = 1);
    /// The saved scenarios as the file holds them.
    engine::Json saved_scenarios();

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
