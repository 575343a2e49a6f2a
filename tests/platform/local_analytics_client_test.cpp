/*
 * Drives LocalAnalyticsClient through its dependency check, its event log and its failure reports,
 * using a real temporary folder instead of a mock. The check answers through a callback, which a
 * helper turns into a blocking call. Events are judged by reading analytics.jsonl back from disk,
 * and write failures by draining the client's diagnostics.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <thread>

#include "engine/json/json.hpp"
#include "support/temp_folder.hpp"
#include "platform/local_analytics_client.hpp"

namespace {

using platform::DependencyStatus;
using platform::LocalAnalyticsClient;

struct CheckResult {
    DependencyStatus status;
    std::thread::id thread;
};

// Blocks until the callback fulfils the promise, so the locals it captures by reference are still
// alive when it runs. A client that never calls back would hang the test here.
CheckResult run_check(LocalAnalyticsClient& client) {
    std::promise<CheckResult> done;
    client.check_dependencies([&](DependencyStatus s) { done.set_value({s, std::this_thread::get_id()}); });
    return done.get_future().get();
}

TEST(LocalAnalyticsClient, CheckCompletesOnItsOwnThreadWithTheStatus) {
    test::TempFolder folder;
    struct Case {
        std::string data_folder;
        bool enabled;
        int status;
        const char* name;
    };
    // An empty folder path gives status 2 even though the client is enabled; the disabled case has
    // a usable folder, so each failure has a single cause.
    const Case cases[] = {
        {folder.path(), true, 0, "Available"},
        {folder.path(), false, 1, "UnavailableDisabled"},
        {"", true, 2, "UnavailableMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAnalyticsClient client(c.data_folder, c.enabled);
        CheckResult result = run_check(client);
        EXPECT_EQ(result.status.value, c.status);
        EXPECT_EQ(result.status.name, c.name);
        EXPECT_NE(result.thread, std::this_thread::get_id());
    }
}

TEST(LocalAnalyticsClient, WritesOneJsonLinePerEventOnlyWhileCollecting) {
    test::TempFolder folder;
    LocalAnalyticsClient client(folder.path(), true);
    // Constructing with true does not start collection: this event creates no file, and the count
    // of two lines below shows it was not queued either.
    client.log_event("ignored", {});
    EXPECT_FALSE(std::filesystem::exists(folder.file("analytics.jsonl")));
    client.set_collection_enabled(true);
    // 1 << 40 is 1099511627776, too big for 32 bits, so a narrowed score would show in the text
    // compared below.
    client.log_event("level_end", {{"screen_name", std::string("Mission")}, {"score", std::int64_t{1} << 40}});
    client.log_event("Click", {{"value", std::string("Jugar «ñ»")}});

    std::ifstream in(folder.file("analytics.jsonl"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    auto first = engine::parse_json(lines[0]);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::regex_match((*first)["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    EXPECT_EQ((*first)["event"], "level_end");
    EXPECT_EQ(engine::to_compact_text((*first)["parameters"]), R"({"screen_name":"Mission","score":1099511627776})");
    EXPECT_NE(lines[1].find(R"("parameters":{"value":"Jugar «ñ»"})"), std::string::npos);
}

TEST(LocalAnalyticsClient, AFileThatCannotBeWrittenIsReportedOnce) {
    test::TempFolder folder;
    // A directory holding the log's name makes opening it for writing fail.
    std::filesystem::create_directory(folder.file("analytics.jsonl"));
    LocalAnalyticsClient client(folder.path(), true);
    client.set_collection_enabled(true);
    client.log_event("a", {});
    client.log_event("b", {});
    std::vector<std::string> problems = client.take_diagnostics();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("analytics.jsonl"), std::string::npos);
    // Taking the diagnostics also empties them.
    EXPECT_TRUE(client.take_diagnostics().empty());
}

}  // namespace
