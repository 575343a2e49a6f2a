#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/storage.hpp"
#include "platform/analytics_client.hpp"

namespace platform {

/// The embedded analytics client: keeps every event on the device, one JSON line per event
/// ({"time":…,"event":…,"parameters":{…}}) appended to a file in the persistent data folder.
/// Nothing leaves the device. Its dependency check completes on a thread of its own, which the
/// destructor joins.
class LocalAnalyticsClient final : public AnalyticsClient {
public:
    /// The file of the events in a data folder.
    static constexpr const char* file_name = "/analytics.jsonl";
    /// Size at which the file is renamed to "<file>.1" and a new one begun: the events of
    /// hours of play, and never more than twice this on disk.
    static constexpr std::size_t max_file_bytes = 1u << 20;

    /// `data_folder` empty means there is nowhere to keep events: the check then reports the
    /// client unavailable, as it does when `enabled` is false (analytics off for this run).
    LocalAnalyticsClient(std::string data_folder, bool enabled);
    ~LocalAnalyticsClient() override;
    LocalAnalyticsClient(const LocalAnalyticsClient&) = delete;
    LocalAnalyticsClient& operator=(const LocalAnalyticsClient&) = delete;

    void check_dependencies(std::function<void(DependencyStatus)> on_done) override;
    AnalyticsApp* default_app() override { return &m_app; }
    void set_collection_enabled(bool enabled) override { m_collecting.store(enabled); }
    void log_event(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    std::vector<std::string> take_diagnostics() override;

    /// The file the events go to (empty without a data folder).
    const std::string& path() const { return m_path; }

private:
    void report(std::string problem);

    const std::string m_path;
    const engine::Storage m_storage;
    const bool m_enabled;
    AnalyticsApp m_app;
    std::atomic<bool> m_collecting{false};
    std::thread m_check;
    std::mutex m_mutex;  // guards the file appends and the diagnostics below
    std::vector<std::string> m_diagnostics;
    bool m_failing = false;  // the last append failed; a problem is reported once per run of failures
};

}  // namespace platform
