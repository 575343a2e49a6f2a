/*
 * Checks which analytics events the game manager sends, with which parameters, for the start of a
 * scene, the end of a match and a button click. A table of cases runs against a client that
 * records its calls, which a test makes ready by calling complete. Another test reports before
 * that point and expects the events to be lost. The last one uses the embedded client and reads
 * back the file it writes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/battle/game_manager.hpp"
#include "platform/local_analytics_client.hpp"
#include "support/game.hpp"

namespace {

using game::AnalyticsEvent;
using platform::AnalyticsParameter;
using test::Game;

AnalyticsParameter text(const char* name, const char* value) { return {name, std::string(value)}; }
AnalyticsParameter number(const char* name, std::int64_t value) { return {name, value}; }

// The numeric values appear in the trace of a failing case: start is 0, end is 1 and click is 2.
enum class Moment { start, end, click };

// The level is stored in Actual_Level before the report is made. The expected events are listed in
// the order of sending.
struct Case {
    Moment moment;
    const char* scene;
    std::int32_t level;
    std::vector<AnalyticsEvent> expected;
};

// Every row of the reports: what the start of a scene, the end of a match (a success with score
// 7) and a button "Play" send, by scene and mode code.
std::vector<Case> cases() {
    using P = std::vector<AnalyticsParameter>;
    const P tutorial{text("screen_class", "Battle"), text("screen_name", "Tutorial")};
    const P menu{text("screen_class", "Menu"), text("screen_name", "Menu - Main")};
    const P creator{text("screen_class", "Creator"), text("screen_name", "Level - Creator")};
    // The label follows from the mode code: a level above zero is a "Mission", -1 is "1 Player",
    // -2 is "2 Players" and 0 has an empty label. The code itself is sent along as a number.
    auto battle = [](const char* label, std::int64_t level) {
        return P{text("screen_class", "Battle"), text("screen_name", label), number("level", level)};
    };
    // The list is taken by value, so adding to it leaves the shared lists above unchanged. The
    // extra parameters go at the end, as their order is compared too.
    auto with = [](P list, std::initializer_list<AnalyticsParameter> more) {
        list.insert(list.end(), more);
        return list;
    };
    // Success is sent as the text "true", whereas the score is a number.
    const AnalyticsParameter success = text("success", "true"), score = number("score", 7), value = text("value", "Play");
    // The tutorial sends tutorial_begin and tutorial_complete in place of level_start and
    // level_end. Success and score go out only for the tutorial and the generic level, so the menu
    // and the creator end with their screen parameters alone. A scene without a row of its own,
    // here "Other", still sends its events, but with no parameters, and even the click loses its
    // value.
    return {
        {Moment::start, "Tutorial", 1, {{"screen_view", tutorial}, {"tutorial_begin", tutorial}}},
        {Moment::start, "Menu - Main", 0, {{"screen_view", menu}, {"level_start", menu}}},
        {Moment::start, "Level - Creator", -3, {{"screen_view", creator}, {"level_start", creator}}},
        {Moment::start, "Level - Generic", 3, {{"screen_view", battle("Mission", 3)}, {"level_start", battle("Mission", 3)}}},
        {Moment::start, "Level - Generic", -1, {{"screen_view", battle("1 Player", -1)}, {"level_start", battle("1 Player", -1)}}},
        {Moment::start, "Level - Generic", 0, {{"screen_view", battle("", 0)}, {"level_start", battle("", 0)}}},
        {Moment::start, "Other", 2, {{"screen_view", {}}, {"level_start", {}}}},
        {Moment::end, "Tutorial", 1, {{"tutorial_complete", with(tutorial, {success, score})}}},
        {Moment::end, "Menu - Main", 0, {{"level_end", menu}}},
        {Moment::end, "Level - Creator", -3, {{"level_end", creator}}},
        {Moment::end, "Level - Generic", -2, {{"level_end", with(battle("2 Players", -2), {success, score})}}},
        {Moment::end, "Other", 2, {{"level_end", {}}}},
        {Moment::click, "Tutorial", 1, {{"Click", with(tutorial, {value})}}},
        {Moment::click, "Menu - Main", 0, {{"Click", with(menu, {value})}}},
        {Moment::click, "Level - Creator", -3, {{"Click", with(creator, {value})}}},
        {Moment::click, "Level - Generic", 5, {{"Click", with(battle("Mission", 5), {value})}}},
        {Moment::click, "Other", 2, {{"Click", {}}}},
    };
}

// A GameManager in the named scene, without running its start step (the test calls the reports).
game::GameManager& manager_in(Game& w, const char* scene) {
    // The scene is loaded first so that the manager is created in it, as the reports depend on the
    // scene's name.
    w.scene().load_now(scene);
    return w.scene().create("GameManager").add<game::GameManager>();
}

void report(game::GameManager& manager, Moment moment) {
    switch (moment) {
        case Moment::start: manager.Firebase_New_Scene(); break;
        case Moment::end: manager.Firebase_End_Of_Scene(true, 7); break;
        case Moment::click: manager.Firebase_Click("Play"); break;
    }
}

// A click has no log line to look for, so it gives null and the caller skips that check.
const char* log_line_of(Moment moment) {
    return moment == Moment::start ? "Firebase_New_Scene" : moment == Moment::end ? "Firebase_End_Of_Scene" : nullptr;
}

TEST(AnalyticsEvents, EachMomentSendsItsEventsWithItsParameters) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level) + " moment " +
                     std::to_string(static_cast<int>(c.moment)));
        Game w{test::startup_setup()};
        w.open_startup();
        // Completing makes the client ready, which sends app_open. Clearing the calls afterwards
        // leaves only the events of the report to compare.
        w.analytics->complete();
        w.analytics->calls.clear();
        w.app().Actual_Level = c.level;
        report(manager_in(w, c.scene), c.moment);
        EXPECT_EQ(w.analytics->events(), c.expected);
        if (const char* line = log_line_of(c.moment)) {
            EXPECT_TRUE(w.services().log.contains(line));
        }
    }
}

TEST(AnalyticsEvents, NothingIsLoggedOrSentBeforeTheClientIsReady) {
    for (Moment moment : {Moment::start, Moment::end, Moment::click}) {
        Game w{test::startup_setup()};
        w.open_startup();
        // The client has not been completed here, so the report meets one that is not ready.
        game::GameManager& manager = manager_in(w, "Menu - Main");
        report(manager, moment);
        EXPECT_TRUE(w.analytics->calls.empty());
        EXPECT_FALSE(w.log_has("Firebase_"));
        // Becoming ready later sends nothing to make up for what was dropped.
        w.analytics->complete();
        ASSERT_EQ(w.analytics->calls.size(), 1u);
        EXPECT_EQ(w.analytics->calls[0].event.name, "app_open");
    }
}

std::vector<engine::Json> read_lines(const std::string& path) {
    std::vector<engine::Json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // A line that does not parse fails the test with its text and is left out, so the rest can
        // still be read. A file that cannot be opened gives an empty list.
        auto json = engine::parse_json(line);
        EXPECT_TRUE(json) << line;
        if (json) out.push_back(*json);
    }
    return out;
}

// The embedded client keeps each event as one JSON line in the data folder.
TEST(AnalyticsEvents, EventsLandInTheDataFolderAsJsonLines) {
    Game w{test::startup_setup(test::Analytics::embedded)};
    w.open_startup();
    // The embedded client is not completed by hand, so the startup has to run to its end first.
    // Without Firebase_Ready the reports below would be dropped.
    ASSERT_GE(w.run_until_out_of_startup(), 1);
    ASSERT_TRUE(w.app().Firebase_Ready);
    w.app().Actual_Level = -2;
    game::GameManager& manager = manager_in(w, "Level - Generic");
    manager.Firebase_New_Scene();
    manager.Firebase_End_Of_Scene(true, 12);
    manager.Firebase_Click("Pause");

    std::vector<engine::Json> lines = read_lines(w.data.file("analytics.jsonl"));
    std::vector<std::string> events;
    for (const engine::Json& line : lines) {
        // The time differs from run to run, so only its type is checked.
        EXPECT_TRUE(line["time"].is_string());
        events.push_back(line["event"].get<std::string>());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"app_open", "screen_view", "level_start", "level_end", "Click"}));
    // One app_open, two events for the start and one each for the end and the click make five.
    // This stops the test before the indexing below if lines are missing.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(engine::to_compact_text(lines[0]["parameters"]), "{}");
    // The text is compared whole, so the order of the parameters counts as well. Level -2 gives
    // the label "2 Players", and the score is the 12 passed above.
    EXPECT_EQ(engine::to_compact_text(lines[3]["parameters"]),
              R"({"screen_class":"Battle","screen_name":"2 Players","level":-2,"success":"true","score":12})");
    EXPECT_EQ(engine::to_compact_text(lines[4]["parameters"]),
              R"({"screen_class":"Battle","screen_name":"2 Players","level":-2,"value":"Pause"})");
}

}  // namespace
