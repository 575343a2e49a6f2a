#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/analytics/analytics_events.hpp"
#include "platform/platform_services.hpp"

namespace test {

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

/// Which analytics client a game with fake platform services gets: the recorder, or the
/// platform's embedded one.
enum class Analytics { fake, embedded };

}  // namespace test
