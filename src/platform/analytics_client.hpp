#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// One named event parameter with a text or a 64-bit integer value.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

/// The outcome of the client's dependency check: 0 is "available".
struct DependencyStatus {
    int value = 0;
    std::string name = "Available";
};

/// The statuses the embedded client reports.
namespace dependency_status {
inline DependencyStatus available() { return {0, "Available"}; }
/// Analytics switched off for this run (`--no-analytics`).
inline DependencyStatus unavailable_disabled() { return {1, "UnavailableDisabled"}; }
/// There is no persistent data folder to keep the events in.
inline DependencyStatus unavailable_missing() { return {2, "UnavailableMissing"}; }
}  // namespace dependency_status

/// The client's application handle, kept by the application manager once the client is ready.
struct AnalyticsApp {
    std::string name = "[DEFAULT]";
};

/// The analytics service's client: a dependency check that completes asynchronously (its handler
/// may run on another thread), collection on or off, and events with parameters. The standard
/// event and parameter names are the client's own constants below.
///
/// Every member may be called from the main thread while the check's handler runs on another:
/// implementations keep their own state thread-safe.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    /// Starts the check; `on_done` runs once, possibly on a worker thread.
    virtual void check_dependencies(std::function<void(DependencyStatus)> on_done) = 0;
    /// The default application handle; owned by the client and valid for its lifetime.
    virtual AnalyticsApp* default_app() = 0;
    /// Events logged while collection is off are dropped.
    virtual void set_collection_enabled(bool enabled) = 0;
    virtual void log_event(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;

    /// Problems the client met since the last call (an event it could not keep, say), for the
    /// main thread to write to the engine's log. Empty by default.
    virtual std::vector<std::string> take_diagnostics() { return {}; }
};

/// The standard names of the service.
namespace analytics_names {
inline constexpr const char* event_app_open = "app_open";
inline constexpr const char* event_screen_view = "screen_view";
inline constexpr const char* event_level_start = "level_start";
inline constexpr const char* event_level_end = "level_end";
inline constexpr const char* event_tutorial_begin = "tutorial_begin";
inline constexpr const char* event_tutorial_complete = "tutorial_complete";
inline constexpr const char* parameter_screen_class = "screen_class";
inline constexpr const char* parameter_screen_name = "screen_name";
inline constexpr const char* parameter_level = "level";
inline constexpr const char* parameter_success = "success";
inline constexpr const char* parameter_score = "score";
inline constexpr const char* parameter_value = "value";
}  // namespace analytics_names

}  // namespace platform
