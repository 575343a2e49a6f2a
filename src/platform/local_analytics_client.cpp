#include "platform/local_analytics_client.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>
#include <variant>

#include "engine/json/json.hpp"

namespace platform {

namespace {

// UTC with milliseconds, as log readers expect: 2024-05-01T12:00:00.123Z.
std::string utc_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string event_line(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    engine::Json values = engine::Json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    engine::Json line = engine::Json::object();
    line["time"] = utc_now();
    line["event"] = name;
    line["parameters"] = std::move(values);
    return engine::to_compact_text(line) + "\n";
}

}  // namespace

LocalAnalyticsClient::LocalAnalyticsClient(std::string data_folder, bool enabled)
    : m_path(data_folder.empty() ? std::string() : data_folder + file_name), m_enabled(enabled) {}


LocalAnalyticsClient::~LocalAnalyticsClient() {
    if (m_check.joinable()) m_check.join();
}

void LocalAnalyticsClient::check_dependencies(std::function<void(DependencyStatus)> on_done) {
    // A second check waits for the first: one worker at a time, and every one is joined.
    if (m_check.joinable()) m_check.join();
    DependencyStatus status = !m_enabled        ? dependency_status::unavailable_disabled()
                              : m_path.empty() ? dependency_status::unavailable_missing()
                                               : dependency_status::available();
#ifdef __EMSCRIPTEN__
    // No threads in the page: the check completes at once, which its callers allow for.
    if (on_done) on_done(status);
#else
    m_check = std::thread([status, done = std::move(on_done)] {
        if (done) done(status);
    });
#endif
}

void LocalAnalyticsClient::log_event(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!m_collecting.load() || m_path.empty()) return;
    const std::string line = event_line(name, parameters);
    // One append per line: O_APPEND keeps a line whole even if another writer shares the file.
    std::lock_guard lock(m_mutex);
    engine::Status appended = m_storage.append_text(m_path, line, max_file_bytes);
    if (appended) {
        m_failing = false;
        return;
    }
    if (!m_failing) report("Analytics: " + appended.error() + "; events are dropped until it can be written");
    m_failing = true;
}

void LocalAnalyticsClient::report(std::string problem) { m_diagnostics.push_back(std::move(problem)); }

std::vector<std::string> LocalAnalyticsClient::take_diagnostics() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_diagnostics, {});
}

}  // namespace platform
