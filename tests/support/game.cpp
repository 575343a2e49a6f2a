/*
 * Builds a headless game from a GameSetup and runs it one frame at a time. The constructor
 * prepares fakes, resources, storage, random seed and scenes before the first frame. After that,
 * script() only queues input in m_pending, and step() feeds it to the engine frame by frame, so
 * nothing queued has an effect until frames run. The lookups read the scene and the log as the
 * latest frame left them.
 */
#include "support/game.hpp"

#include "engine/storage/builtin_resources.hpp"
#include "engine/widgets/widgets.hpp"

namespace test {

GameSetup battle_setup(std::uint64_t seed) {
    GameSetup setup;
    setup.seed = seed;
    return setup;
}

GameSetup menu_setup(const std::string& language, std::uint64_t seed) {
    GameSetup setup;
    setup.seed = seed;
    setup.language = language;
    setup.fake_platform = true;
    setup.sounds = false;
    return setup;
}

GameSetup startup_setup(Analytics analytics) {
    GameSetup setup;
    // The random source as a fresh engine seeds it.
    setup.seed = 1;
    setup.fake_platform = true;
    setup.analytics = analytics;
    setup.stand_in_scenes = true;
    return setup;
}

// The engine member already exists when this body runs, so the services are filled in here.
// m_factories is declared before the engine and is therefore destroyed after it.
Game::Game(const GameSetup& setup) {
    if (setup.fake_platform) {
        platform::PlatformFactories fakes;
        // The lambda keeps its own shared pointer to the recorder, so the test reads the same
        // object that the game reports to. For another Analytics value this factory stays unset.
        if (setup.analytics == Analytics::fake) fakes.analytics = [a = analytics](engine::Services&) { return a; };
        fakes.sound_pool = [p = pool](engine::Services&) { return p; };
        m_factories = std::make_unique<platform::ScopedFactories>(std::move(fakes));
    }
    services().resources = setup.sounds ? engine::builtin_resources() : engine::Resources(engine::embedded_resources);
    services().storage.set_data_folder(data.path());
    services().random.reseed(setup.seed);
    device().language = setup.language;
    content::register_game(services());
    if (setup.stand_in_scenes) {
        for (const char* name : {"Menu - Main", "Level - Generic", "Level - Creator", "Tutorial", "Other"})
            services().scenes.add(name, [name](engine::Scene& s) { s.create(std::string("Scene:") + name); });
        services().scenes.add("Test", [](engine::Scene&) {});
        scene().load_now("Test");
    }
}

game::AppManager& Game::app() {
    EXPECT_NE(game::AppManager::instance, nullptr) << "no application manager in scene " << scene().active_name();
    return *game::AppManager::instance;
}

game::GameManager& Game::gm() {
    engine::SceneObject* holder = scene().find_by_name("GameManager");
    EXPECT_NE(holder, nullptr) << "no GameManager in scene " << scene().active_name();
    return holder->get<game::GameManager>();
}

// With events for frames 1 and 3, step(3) applies the first at once and counts the other down 3,
// 2, 1 until the third pass. After step(2) it would still be queued as frame 1, ready for the next
// call.
void Game::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        services().input.begin_frame();
        // Events of the frame about to run (frame 1); the rest move one frame closer.
        std::vector<engine::ScriptEvent> later;
        for (engine::ScriptEvent& event : m_pending) {
            if (event.frame <= 1) {
                // A refused event is reported as a test failure, but the remaining events and the
                // frame still run.
                engine::Result<bool> applied = engine::apply_script_event(event, scene());
                EXPECT_TRUE(applied.ok()) << applied.error();
            } else {
                --event.frame;
                later.push_back(event);
            }
        }
        m_pending = std::move(later);
        engine.step();
        if (sweep_power_ups)
            for (engine::SceneObject* o : scene().find_all_by_tag("Power_Up")) scene().destroy(*o);
    }
}

void Game::script(const std::string& text) {
    // Text that does not parse fails the test and queues nothing. New events join those already
    // counted down, because both kinds are relative to the next frame.
    engine::Result<engine::Script> parsed = engine::Script::parse(text, "test script");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    for (const engine::ScriptEvent& event : parsed->events()) m_pending.push_back(event);
}

void Game::click(const std::string& path) {
    ASSERT_NE(scene().find_path(path), nullptr) << "nothing at " << path << " in " << scene().active_name();
    script("1 click " + path);
    step(2);
}

// The condition is tested before each frame, so one that already holds returns 0. A result equal
// to `limit` does not tell success from giving up; callers check the condition again.
int Game::run_until(const std::function<bool()>& done, int limit) {
    int frames = 0;
    while (frames < limit && !done()) {
        step();
        ++frames;
    }
    return frames;
}

std::string Game::text_at(const std::string& path) {
    engine::SceneObject* o = scene().find_path(path);
    auto* text = o != nullptr ? o->find<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

bool Game::shown(const std::string& path) {
    engine::SceneObject* o = scene().find_path(path);
    return o != nullptr && o->active_in_hierarchy();
}

engine::Json Game::fields(const engine::Component& component) {
    engine::Json out = engine::Json::object();
    component.dump_fields(out);
    return out;
}

bool Game::log_has(const std::string& fragment) {
    for (const engine::LogLine& line : services().log.lines())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace test
