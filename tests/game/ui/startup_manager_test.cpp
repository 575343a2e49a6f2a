#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/app/launch_options.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/startup_manager.hpp"
#include "support/file_text.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

game::StartupManager& startup(Game& w) {
    return w.scene().find_by_name("StartupManager")->get<game::StartupManager>();
}

// A first run on an empty data folder, with the client that ships with the game: the menu opens
// once everything is ready, the managers come along, and quitting writes the default profile.
TEST(Startup, FirstRunOpensTheMenuAndQuitWritesTheDefaultProfile) {
    Game w{test::startup_setup(test::Analytics::embedded)};
    w.open_startup();
    EXPECT_GE(w.run_until_out_of_startup(), 1);
    EXPECT_EQ(w.scene().active_name(), "Menu - Main");
    EXPECT_NE(w.scene().find_by_name("Scene:Menu - Main"), nullptr);
    EXPECT_NE(w.scene().find_by_name("App_Manager"), nullptr);
    EXPECT_NE(w.scene().find_by_name("LocalizationManager"), nullptr);
    EXPECT_EQ(w.scene().find_by_name("StartupManager"), nullptr);
    EXPECT_TRUE(w.app().Firebase_Ready);
    w.step(3);
    EXPECT_EQ(w.scene().active_name(), "Menu - Main");  // opened once
    w.quit();
    EXPECT_EQ(test::file_text(w.data.file("Player_Settings.json")),
              R"({"Ship_1_Settings":{"Spaceship_Class":0,"Spaceship_Color":0},"Ship_2_Settings":{"Spaceship_Class":0,"Spaceship_Color":1}})");
    EXPECT_EQ(test::file_text(w.data.file("Player_Achivements.json")), R"({"Level_Reached":1,"Maximum_Level_Possible":21})");
}

// Each of the three flags may be the last to turn true; the menu opens in that very frame, and
// the profile is read again just before, so files written meanwhile count.
TEST(Startup, WaitsFrameByFrameForTheLastFlag) {
    enum class Last { texts, manager, analytics };
    for (Last last : {Last::texts, Last::manager, Last::analytics}) {
        SCOPED_TRACE(static_cast<int>(last));
        Game w{test::startup_setup()};
        w.open_startup();
        if (last != Last::analytics) w.analytics->complete();
        if (last == Last::texts) game::LocalizationManager::instance->isReady = false;
        if (last == Last::manager) w.app().isReady = false;
        for (int frame = 1; frame <= 4; ++frame) {
            w.step();
            EXPECT_EQ(w.scene().active_name(), "Startup") << "frame " << frame;
        }
        w.data.write("Player_Settings.json",
                       R"({"Ship_1_Settings":{"Spaceship_Class":2,"Spaceship_Color":4},"Ship_2_Settings":{}})");
        w.data.write("Player_Achivements.json", R"({"Level_Reached":7})");
        switch (last) {
            case Last::texts: game::LocalizationManager::instance->isReady = true; break;
            case Last::manager: w.app().isReady = true; break;
            case Last::analytics: w.analytics->complete(); break;
        }
        w.step();
        EXPECT_EQ(w.scene().active_name(), "Menu - Main");
        EXPECT_EQ(w.app().Settings.Ship_1_Settings.Spaceship_Class, 2);
        EXPECT_EQ(w.app().Settings.Ship_2_Settings.Spaceship_Color, 5);
        EXPECT_EQ(w.app().Achivements.Level_Reached, 7);
    }
}

// A client that never becomes ready holds the start-up for about two seconds only; the game
// then goes on without it and reports nothing.
TEST(Startup, GivesUpOnAnAnalyticsClientThatNeverBecomesReady) {
    Game w{test::startup_setup()};
    w.open_startup();
    startup(w).analytics_wait_ms = 0;
    EXPECT_EQ(w.run_until_out_of_startup(), 121);
    EXPECT_TRUE(w.log_has("The analytics client was not ready after 120 frames"));
    EXPECT_FALSE(w.app().Firebase_Ready);
    EXPECT_TRUE(w.analytics->calls.empty());
}

TEST(Startup, GoesOnAtOnceWhenTheClientIsReportedUnavailable) {
    Game w{test::startup_setup()};
    w.open_startup();
    w.step(2);
    w.analytics->complete(platform::dependency_status::unavailable_disabled());
    w.step();
    EXPECT_EQ(w.scene().active_name(), "Menu - Main");
}

// Switched off by the player: no check, nothing to wait for, and a plain line at info level.
TEST(Startup, NoAnalyticsOptionChecksNothingAndSaysSoPlainly) {
    for (test::Analytics kind : {test::Analytics::embedded, test::Analytics::fake}) {
        Game w{test::startup_setup(kind)};
        w.services().launch.no_analytics = true;
        w.open_startup();
        EXPECT_EQ(w.run_until_out_of_startup(), 1);
        EXPECT_FALSE(w.app().Firebase_Ready);
        EXPECT_EQ(w.analytics->checks, 0);
        bool told = false;
        for (const engine::LogLine& line : w.services().log.lines()) {
            EXPECT_NE(line.level, engine::LogLevel::error) << line.text;
            told = told || (line.level == engine::LogLevel::info &&
                            line.text == "Analytics is off for this run (--no-analytics): no events are recorded");
        }
        EXPECT_TRUE(told);
    }
}

// A client whose check completes on a thread of its own, later than a frame lasts: the menu still
// opens on the first frame, as with a quick client, so a seed and a script replay the same match
// however busy the machine is.
class LateAnalytics final : public platform::AnalyticsClient {
public:
    ~LateAnalytics() override {
        if (m_worker.joinable()) m_worker.join();
    }
    void check_dependencies(std::function<void(platform::DependencyStatus)> on_done) override {
        m_worker = std::thread([done = std::move(on_done)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            done(platform::dependency_status::available());
        });
    }
    platform::AnalyticsApp* default_app() override { return &m_app; }
    void set_collection_enabled(bool) override {}
    void log_event(const std::string&, const std::vector<platform::AnalyticsParameter>&) override {}

private:
    platform::AnalyticsApp m_app;
    std::thread m_worker;
};

TEST(Startup, TheFrameItMovesOnDoesNotHangOnTheClientsThread) {
    Game w{test::startup_setup()};
    platform::PlatformFactories late;
    late.analytics = [](engine::Services&) { return std::make_shared<LateAnalytics>(); };
    late.sound_pool = [p = w.pool](engine::Services&) { return p; };
    platform::ScopedFactories scoped(std::move(late));
    w.open_startup();
    EXPECT_EQ(w.run_until_out_of_startup(), 1);
    EXPECT_TRUE(w.app().Firebase_Ready);
}

// The command line may name the scene to open instead of the menu, with the mode it needs.
TEST(Startup, LaunchSettingsOpenTheirSceneWithTheirMode) {
    {
        Game w{test::startup_setup()};
        engine::LaunchSettings& launch = w.services().launch;
        launch.scene = "Level - Generic";
        game::LaunchMode mode;
        mode.level = 3;
        mode.ai_level = 2;
        mode.scenario = 1;
        mode.dark = true;
        game::write_launch_mode(launch.game_options, mode);
        w.open_startup();
        w.analytics->complete();
        EXPECT_EQ(w.run_until_out_of_startup(), 1);
        EXPECT_EQ(w.scene().active_name(), "Level - Generic");
        EXPECT_EQ(w.app().Actual_Level, 3);
        EXPECT_EQ(w.app().AI_Level, 2);
        EXPECT_EQ(w.app().Custom_Scenario, 1);
        EXPECT_TRUE(w.app().Fog_Of_War);
    }
    {
        Game w{test::startup_setup()};
        w.services().launch.scene = "Level - Nowhere";
        w.open_startup();
        w.analytics->complete();
        EXPECT_EQ(w.run_until_out_of_startup(), 1);
        EXPECT_EQ(w.scene().active_name(), "Menu - Main");
        EXPECT_TRUE(w.log_has("No scene named \"Level - Nowhere\""));
        EXPECT_EQ(w.app().Actual_Level, 0);
        EXPECT_EQ(w.app().Custom_Scenario, 0);
    }
}

}  // namespace
