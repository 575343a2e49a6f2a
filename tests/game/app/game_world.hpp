#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/device/device_services.hpp"
#include "support/temp_folder.hpp"
#include "engine/scene/scene.hpp"
#include "game/analytics/analytics_events.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "platform/platform_services.hpp"
#include "support/test_engine.hpp"

namespace test {

/// The whole content of a file; empty when it cannot be read.
inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// An analytics client whose dependency check completes when the test says so, on the test's
/// own thread. Every call is recorded, also those made while collection is off.
class FakeAnalytics final : public platform::AnalyticsClient {
public:
    struct Call {
        game::AnalyticsEvent event;
        bool collecting = false;
    };

    int checks = 0;
    bool collecting = false;
    std::vector<Call> calls;

    void check_dependencies(std::function<void(platform::DependencyStatus)> on_done) override {
        ++checks;
        m_handler = std::move(on_done);
    }
    platform::AnalyticsApp* default_app() override { return &m_app; }
    void set_collection_enabled(bool enabled) override { collecting = enabled; }
    void log_event(const std::string& name, const std::vector<platform::AnalyticsParameter>& parameters) override {
        calls.push_back({{name, parameters}, collecting});
    }

    /// Runs the check's completion now; false when no check is waiting.
    bool complete(platform::DependencyStatus status = platform::dependency_status::available()) {
        auto handler = std::exchange(m_handler, nullptr);
        if (!handler) return false;
        handler(status);
        return true;
    }
    /// The events logged, in order.
    std::vector<game::AnalyticsEvent> events() const {
        std::vector<game::AnalyticsEvent> out;
        for (const Call& c : calls) out.push_back(c.event);
        return out;
    }

private:
    std::function<void(platform::DependencyStatus)> m_handler;
    platform::AnalyticsApp m_app;
};

/// A native sound pool that remembers every call.
class RecordingPool final : public platform::NativeSoundPool {
public:
    struct Play {
        std::int32_t sound;
        float left, right;
        int priority, loop;
        float rate;
    };
    std::vector<std::string> calls;  // "create 16", "load Sounds/laser_06.wav", "unload 1", "release"
    std::vector<Play> plays;

    void create(int max_streams) override { calls.push_back("create " + std::to_string(max_streams)); }
    std::int32_t load(const std::string& file) override {
        calls.push_back("load " + file);
        return m_next++;
    }
    void play(std::int32_t sound, float left, float right, int priority, int loop, float rate) override {
        plays.push_back({sound, left, right, priority, loop, rate});
    }
    void unload(std::int32_t sound) override { calls.push_back("unload " + std::to_string(sound)); }
    void release() override { calls.push_back("release"); }

private:
    std::int32_t m_next = 1;
};

/// Which platform services a GameWorld fakes.
enum class Analytics { fake, embedded };

/// The game's content in a test engine with a fresh data folder, fake platform services and
/// stand-ins for the scenes the start-up sequence may open. Each stand-in scene holds one object
/// named "Scene:<name>", so a test sees which one was built.
class GameWorld {
public:
    explicit GameWorld(Analytics analytics_kind = Analytics::fake) {
        platform::PlatformFactories fakes;
        if (analytics_kind == Analytics::fake) fakes.analytics = [a = analytics](engine::Services&) { return a; };
        fakes.sound_pool = [p = pool](engine::Services&) { return p; };
        m_factories = std::make_unique<platform::ScopedFactories>(std::move(fakes));
        t.services().storage.set_data_folder(folder.path());
        content::register_game(t.services());
        for (const char* name : {"Menu - Main", "Level - Generic", "Level - Creator", "Tutorial", "Other"})
            t.services().scenes.add(name, [name](engine::Scene& s) { s.create(std::string("Scene:") + name); });
    }

    /// Builds the start-up scene (its first frame has not run yet).
    void start() { t.scene().load_now(content::first_scene); }
    /// Steps until the start-up sequence has opened another scene: the number of frames it
    /// took, or -1 after `max_frames`.
    int run_until_out_of_startup(int max_frames = 300) {
        for (int i = 1; i <= max_frames; ++i) {
            t.step();
            if (t.scene().active_name() != content::first_scene) return i;
        }
        return -1;
    }
    /// The quit step, as the application ends.
    void quit() { t.scene().quit(); }

    engine::HeadlessDevice& device() { return static_cast<engine::HeadlessDevice&>(*t.services().device); }
    engine::RecordingAudioDevice& audio() { return static_cast<engine::RecordingAudioDevice&>(*t.services().audio); }
    game::AppManager& app() { return *game::AppManager::instance; }
    game::GameObjectsAllocator& catalogue() {
        return t.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>();
    }
    /// True when some log line contains `fragment`.
    bool log_has(const std::string& fragment) {
        for (const engine::LogLine& line : t.services().log.lines())
            if (line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    TempFolder folder;
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<RecordingPool> pool = std::make_shared<RecordingPool>();

private:
    std::unique_ptr<platform::ScopedFactories> m_factories;

public:
    TestEngine t;
};

}  // namespace test
