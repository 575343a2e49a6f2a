/*
 * Turns the client's dependency answer into the owner's handle and flag, a completed or failed
 * state, and queued log lines. The client's callback enters through complete(), and the mutex
 * orders it against detach(): either it finishes first or it finds the client pointer null.
 */
#include "game/app/analytics_check.hpp"

#include <utility>

namespace game {

std::shared_ptr<AnalyticsCheck> AnalyticsCheck::start(platform::AnalyticsClient& client, platform::AnalyticsApp*& app,
                                                      std::atomic<bool>& ready) {
    auto check = std::make_shared<AnalyticsCheck>(client, app, ready);
    // The callback keeps the check alive; the owner's detach() keeps it from touching the owner.
    client.check_dependencies([check](platform::DependencyStatus status) { check->complete(status); });
    return check;
}

void AnalyticsCheck::complete(const platform::DependencyStatus& status) {
    // Held through the client calls, so detach() cannot return while the owner's handle or flag is
    // being written.
    std::unique_lock lock(m_mutex);
    // A repeated callback stops here. After detach() m_completed stays false, so wait() runs out
    // its timeout.
    if (m_client == nullptr || m_completed) return;
    if (status.value == 0) {
        *m_app = m_client->default_app();
        m_client->set_collection_enabled(true);
        m_client->log_event(platform::analytics_names::event_app_open, {});
        m_ready->store(true, std::memory_order_release);
        m_lines.push_back({false, "Firebase is ready"});
    } else if (status.value == platform::dependency_status::unavailable_disabled().value) {
        // Switched off on purpose: no fault to report.
        m_failed = true;
        // Logged as information, yet failed() answers true.
        m_lines.push_back({false, "Analytics is switched off: no events are recorded"});
    } else {
        m_failed = true;
        m_lines.push_back({true, "Could not resolve all Firebase dependencies: " + status.name});
    }
    m_completed = true;
    // Released first so that a woken waiter need not block on the mutex again.
    lock.unlock();
    m_done.notify_all();
}

void AnalyticsCheck::detach() {
    std::lock_guard lock(m_mutex);
    m_client = nullptr;
    m_app = nullptr;
    m_ready = nullptr;
}

bool AnalyticsCheck::wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The predicate returns at once if completion came earlier, and ignores spurious wake-ups.
    return m_done.wait_for(lock, timeout, [this] { return m_completed; });
}

bool AnalyticsCheck::completed() const {
    std::lock_guard lock(m_mutex);
    return m_completed;
}

bool AnalyticsCheck::failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

std::vector<AnalyticsCheck::LogLine> AnalyticsCheck::take_log_lines() {
    std::lock_guard lock(m_mutex);
    // Leaves the queue empty, so each line is handed out once.
    return std::exchange(m_lines, {});
}

}  // namespace game
