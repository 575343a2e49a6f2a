// Built as its own executable with ThreadSanitizer (see tests.cmake): the readiness flag is set
// by the client's worker thread while the main thread polls it, as the start-up sequence does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "support/temp_folder.hpp"
#include "game/app/analytics_check.hpp"
#include "platform/local_analytics_client.hpp"

namespace {

// The embedded client with a check under way, completing into the application manager's two
// fields as it declares them.
struct RunningCheck {
    explicit RunningCheck(const std::string& folder) : client(folder, true) {}
    ~RunningCheck() { check->detach(); }
    platform::LocalAnalyticsClient client;
    platform::AnalyticsApp* Firebase_App = nullptr;
    std::atomic<bool> Firebase_Ready{false};
    std::shared_ptr<game::AnalyticsCheck> check = game::AnalyticsCheck::start(client, Firebase_App, Firebase_Ready);
};

TEST(AnalyticsReadiness, FlagSetByTheWorkerIsSafeToPollAndPublishesTheHandle) {
    test::TempFolder folder;
    for (int run = 0; run < 50; ++run) {
        RunningCheck running(folder.path());
        std::atomic<bool>& Firebase_Ready = running.Firebase_Ready;

        // Only the flag is polled, so nothing but the flag itself can order the handle's store
        // before the read below.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Firebase_Ready && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
        ASSERT_TRUE(Firebase_Ready);
        ASSERT_EQ(running.Firebase_App, running.client.default_app());
        EXPECT_EQ(running.Firebase_App->name, "[DEFAULT]");
    }
}

// What the main thread does while the check may still run: reports (dropped until collection is
// on), the log lines it drains each frame and the bounded wait of the start-up sequence.
TEST(AnalyticsReadiness, MainThreadWorkDuringTheCheckIsSafe) {
    test::TempFolder folder;
    for (int run = 0; run < 50; ++run) {
        RunningCheck running(folder.path());
        game::AnalyticsCheck* check = running.check.get();
        for (int frame = 0; frame < 5 && !check->completed(); ++frame) {
            running.client.log_event("Click", {{"value", std::string("poll")}});
            check->take_log_lines();
            check->wait(std::chrono::milliseconds(1));
        }
        check->wait(std::chrono::seconds(10));
        EXPECT_TRUE(check->completed());
        EXPECT_FALSE(check->failed());
    }
}

// A client whose check completes when the test lets it, on a thread of the test's.
class LateClient final : public platform::AnalyticsClient {
public:
    std::function<void(platform::DependencyStatus)> handler;
    platform::AnalyticsApp app;
    void check_dependencies(std::function<void(platform::DependencyStatus)> on_done) override { handler = on_done; }
    platform::AnalyticsApp* default_app() override { return &app; }
    void set_collection_enabled(bool) override {}
    void log_event(const std::string&, const std::vector<platform::AnalyticsParameter>&) override {}
};

// The owner may go while the completion is still to come: the completion then touches nothing.
TEST(AnalyticsReadiness, CompletionAfterTheOwnerWentTouchesNothing) {
    LateClient client;
    auto owner = std::make_unique<std::pair<platform::AnalyticsApp*, std::atomic<bool>>>(nullptr, false);
    auto check = game::AnalyticsCheck::start(client, owner->first, owner->second);
    check->detach();
    owner.reset();
    std::thread late([&] { client.handler(platform::dependency_status::available()); });
    late.join();
    EXPECT_FALSE(check->completed());
    EXPECT_TRUE(check->take_log_lines().empty());
}

}  // namespace
