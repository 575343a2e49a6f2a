// Save files holding damage: what cannot be read is kept aside before anything is written over
// it, and only the damaged values fall back to their defaults.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/storage_faults.hpp"
#include "game/layout/scenario_file.hpp"
#include "support/file_text.hpp"
#include "support/game.hpp"
#include "support/layout_scene.hpp"

namespace {

struct DamagedProfile {
    const char* file;
    const char* text;
    const char* member;  // as the log names it
};

const DamagedProfile damaged_profiles[] = {
    {"Player_Achivements.json", R"({"Level_Reached":"7","Maximum_Level_Possible":21})", "\"Level_Reached\""},
    {"Player_Achivements.json", R"({"Level_Reached":7.5,"Maximum_Level_Possible":21})", "\"Level_Reached\""},
    {"Player_Achivements.json", R"({"Level_Reached":1e12,"Maximum_Level_Possible":21})", "\"Level_Reached\""},
    {"Player_Achivements.json", R"({"Level_Reached":null,"Maximum_Level_Possible":21})", "\"Level_Reached\""},
    {"Player_Achivements.json", R"({"Level_Reached":true,"Maximum_Level_Possible":21})", "\"Level_Reached\""},
    {"Player_Achivements.json", R"({"Level_Reached":4294967296,"Maximum_Level_Possible":21})", "\"Level_Reached\""},
    {"Player_Settings.json", R"({"Ship_1_Settings":{"Spaceship_Class":"1","Spaceship_Color":0},"Ship_2_Settings":{}})",
     "\"Ship_1_Settings.Spaceship_Class\""},
};

// The damaged file is kept as it was, the log names the file and the member, the other values
// are read, and quitting writes a whole new file beside the kept one.
TEST(DamagedSave, ProfileMemberOfAWrongTypeIsKeptAsideAndOnlyItDefaults) {
    for (const DamagedProfile& c : damaged_profiles) {
        SCOPED_TRACE(c.text);
        test::Game w{test::startup_setup()};
        const std::string path = w.data.write(c.file, c.text);
        w.open_startup();
        w.step();
        EXPECT_EQ(test::file_text(path + ".corrupt-1"), c.text);
        EXPECT_TRUE(w.log_has(path));
        EXPECT_TRUE(w.log_has(c.member));
        EXPECT_EQ(w.app().Achivements.Level_Reached, 1);
        EXPECT_EQ(w.app().Achivements.Maximum_Level_Possible, 21);
        w.quit();
        EXPECT_EQ(test::file_text(path + ".corrupt-1"), c.text) << "the kept copy is never written over";
        EXPECT_TRUE(std::filesystem::exists(path));
    }
}

// An unreadable profile that cannot be moved aside (a thousand earlier copies are no reason any
// more, but a folder that forbids the rename is) is left alone: the quit does not replace it.
TEST(DamagedSave, ProfileThatCannotBeKeptAsideIsNeverWrittenOver) {
    test::Game w{test::startup_setup()};
    for (int n = 1; n <= 1000; ++n) w.data.write("Player_Settings.json.corrupt-" + std::to_string(n), "older");
    const std::string settings = w.data.write("Player_Settings.json", "{\"Ship_1_Settings\":");
    const std::string achievements = w.data.write("Player_Achivements.json", R"({"Level_Reached":"9"})");
    auto faults = std::make_shared<engine::StorageFaults>();
    faults->add({engine::StorageStep::keep_aside, EACCES, "Achivements"});
    w.services().storage.set_faults(faults);
    w.open_startup();
    w.step();
    w.quit();
    EXPECT_EQ(test::file_text(settings + ".corrupt-1001"), "{\"Ship_1_Settings\":");
    EXPECT_EQ(test::file_text(achievements), R"({"Level_Reached":"9"})");
    EXPECT_TRUE(w.log_has("could not be kept aside"));
}

// Another copy of the game, or a later run, went further since this one read the file.
TEST(DamagedSave, StoredProgressNeverGoesDown) {
    test::Game w{test::startup_setup()};
    const std::string path = w.data.write("Player_Achivements.json", R"({"Level_Reached":2,"Maximum_Level_Possible":21})");
    w.open_startup();
    w.step();
    w.data.write("Player_Achivements.json", R"({"Level_Reached":6,"Maximum_Level_Possible":21})");
    w.quit();
    EXPECT_EQ(test::file_text(path), R"({"Level_Reached":6,"Maximum_Level_Possible":21})");
}

std::string planet(const std::string& name, const std::string& x, const std::string& scale) {
    return "{\"name\":\"" + name + "\",\"x\":" + x + ",\"z\":20,\"scale\":" + scale + "}";
}

struct DamagedPlanet {
    const char* x;
    const char* scale;
    const char* member;  // as the log names it; empty for a number out of range
};

const DamagedPlanet damaged_planets[] = {
    {"\"5\"", "0.25", "\"gamesConfig[0].planets[1].x\""},
    {"5", "\"0.25\"", "\"gamesConfig[0].planets[1].scale\""},
    {"1e39", "0.25", ""},
};

// One damaged planet of a scenario: the others load, the file is kept aside at the next save,
// and the damaged planet is left out of what is saved rather than written back as another.
TEST(DamagedSave, ScenarioWithOneDamagedPlanetKeepsTheOthersAndIsKeptAsideOnSave) {
    for (const DamagedPlanet& c : damaged_planets) {
        SCOPED_TRACE(c.member);
        test::LayoutScene t;
        const std::string text = "{\"gamesConfig\":[{\"name\":\"three\",\"difficulty\":0,\"planets\":[" +
                                 planet("a", "-10", "0.3") + "," + planet("b", c.x, c.scale) + "," +
                                 planet("c", "10", "0.2") + "]}]}";
        const std::string path = t.data.write("CustomGames.json", text);
        game::GamesConfig games = t.gm().Read_Scenarios();
        ASSERT_EQ(games.gamesConfig.size(), 1u);
        const auto& planets = games.gamesConfig[0].planets;
        ASSERT_EQ(planets.size(), 3u);
        EXPECT_TRUE(game::is_placeable(planets[0]));
        EXPECT_FALSE(game::is_placeable(planets[1]));
        EXPECT_TRUE(game::is_placeable(planets[2]));
        bool named = false;
        for (const engine::LogLine& line : t.services().log.lines())
            named |= line.text.find(path) != std::string::npos && line.text.find(c.member) != std::string::npos;
        EXPECT_TRUE(named) << "the log names the file and the member";

        ASSERT_TRUE(game::ScenarioFile(t.services().storage, t.services().log).write(games));
        EXPECT_EQ(test::file_text(path + ".corrupt-1"), text);
        const std::string saved = test::file_text(path);
        EXPECT_EQ(saved.find("null"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("\"b\""), std::string::npos) << saved;
        game::GamesConfig again = t.gm().Read_Scenarios();
        ASSERT_EQ(again.gamesConfig.at(0).planets.size(), 2u);
        EXPECT_EQ(again.gamesConfig[0].planets[1].name, "c");
    }
}

}  // namespace
