#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics_client.hpp"

namespace game {

/// The analytics dependency check of the application manager. Started on the main thread; its
/// completion may run on the client's worker thread, so everything it shares with the main
/// thread is either behind the mutex or the one atomic readiness flag.
///
/// The completion stores the client's application handle, switches collection on, logs the
/// app-open event and only then sets the flag (release), so that a reader who sees the flag
/// true (acquire) also sees the handle. Log lines are queued for the main thread, because the
/// engine's log belongs to it.
class AnalyticsCheck {
public:
    /// A line that the completion wants in the engine's log.
    struct LogLine {
        bool error = false;
        std::string text;
    };

    /// Starts the check on `client`; the handle goes to `app` and readiness to `ready`. The
    /// three must stay alive until detach() has returned.
    static std::shared_ptr<AnalyticsCheck> start(platform::AnalyticsClient& client, platform::AnalyticsApp*& app,
                                                 std::atomic<bool>& ready);

    /// The owner goes: a completion that arrives later touches nothing. Waits for a completion
    /// that is running.
    void detach();

    /// Blocks for at most `timeout` until the check has completed; true once it has.
    bool wait(std::chrono::milliseconds timeout);
    bool completed() const;
    /// Completed with a status other than available.
    bool failed() const;
    /// The lines queued since the last call, in order.
    std::vector<LogLine> take_log_lines();

    /// The completion handler; public for the client's callback only.
    void complete(const platform::DependencyStatus& status);

    AnalyticsCheck(platform::AnalyticsClient& client, platform::AnalyticsApp*& app, std::atomic<bool>& ready)
        : m_client(&client), m_app(&app), m_ready(&ready) {}

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    platform::AnalyticsClient* m_client;  // null once detached
    platform::AnalyticsApp** m_app;
    std::atomic<bool>* m_ready;
    bool m_completed = false;
    bool m_failed = false;
    std::vector<LogLine> m_lines;
};

}  // namespace game
