/*
 * Runs the game object's save, read, copy, remove and snapshot calls against a scenario file, then
 * checks the stored text, the list read back and the log. A test starts from a fresh LayoutScene,
 * either lets a save create the file or seeds it through the scene's storage, and then acts
 * through gm(). One-letter scenario names let a short string such as "ABCN" stand for a whole
 * list. The calls share the file, Custom_Scenario, which chooses between append and replace, and
 * First_Custom_Scenario, the scroll position that slot numbers count from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/layout/scenario_records.hpp"
#include "support/file_text.hpp"
#include "support/layout_scene.hpp"

namespace {

using engine::vec3;
using game::GameConfig;
using game::GamesConfig;
using game::PlanetConfig;

// Binary mode keeps line endings untranslated, so comparisons are byte for byte. A file that
// cannot be opened gives an empty string, not a failure.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A list of scenarios named by the letters of `names`, scenario i with i planets.
GamesConfig lettered(const std::string& names) {
    GamesConfig games;
    for (std::size_t i = 0; i < names.size(); ++i) {
        GameConfig scenario{std::string(1, names[i]), 0.0f, {}};
        // The planet count grows with the index, so "ABC" gives A no planets, B one and C two. A
        // mix-up between entries then shows in the planets as well as in the name.
        for (std::size_t k = 0; k < i; ++k)
            scenario.planets.push_back(PlanetConfig{"p" + std::to_string(k), float(k), 20.0f, 0.1f});
        games.gamesConfig.push_back(scenario);
    }
    return games;
}

std::string names_of(const GamesConfig& games) {
    std::string out;
    for (const GameConfig& g : games.gamesConfig) out += g.name;
    return out;
}

// Looks only at lines logged after the scene was set up, so messages from the setup cannot satisfy
// the check.
bool logged_at(test::LayoutScene& t, engine::LogLevel level) {
    for (const engine::LogLine& line : t.logged_since_setup())
        if (line.level == level) return true;
    return false;
}

TEST(ScenarioFile, FirstSaveWritesExactlyOneScenarioInTheCompactForm) {
    test::LayoutScene t;
    EXPECT_TRUE(t.gm().Read_Scenarios().gamesConfig.empty());
    EXPECT_FALSE(std::filesystem::exists(t.user_file())) << "reading creates nothing";

    t.add_name_field("My field");
    t.add_planet("Planet - 0815", vec3(-10.5f, 0.0f, 20.0f), 0.15f);
    t.add_planet("Planet - 1", vec3(12.25f, 0.0f, -3.0f), 0.3f);
    t.gm().Save_Scenarios();

    // Pins the exact bytes: the y coordinate is left out, whole numbers keep their ".0", and 0.15f
    // is written as 0.15 and not with the extra digits of its binary value.
    EXPECT_EQ(read_file(t.user_file()),
              R"({"gamesConfig":[{"name":"My field","difficulty":0.0,"planets":[)"
              R"({"name":"Planet - 0815","x":-10.5,"z":20.0,"scale":0.15},)"
              R"({"name":"Planet - 1","x":12.25,"z":-3.0,"scale":0.3}]}]})");
    // After the save no saved entry is selected, so a further save appends instead of replacing.
    EXPECT_EQ(t.app().Custom_Scenario, -1);
    EXPECT_EQ(test::temporaries_beside(t.user_file()), 0u);
}

// Custom_Scenario is a zero-based index into the stored list, and -1 means a new scenario. With
// three entries the valid indices are 0 to 2, so 3 is already one past the end and takes the
// append path with a warning.
TEST(ScenarioFile, SaveAppendsANewScenarioAndReplacesAnEditedOne) {
    struct Case {
        std::int32_t custom_scenario;
        const char* names_after;  // the saved scenario is "N"
        bool warns;
    } cases[] = {
        {-1, "ABCN", false},
        {1, "ANC", false},
        {0, "NBC", false},
        {3, "ABCN", true},  // no longer in the list: appended, never written over another
        {8, "ABCN", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.custom_scenario);
        test::LayoutScene t;
        // Seeds the file directly through storage, so the list under test does not depend on
        // Save_Scenarios working.
        ASSERT_TRUE(t.services().storage.write_text(t.user_file(), game::to_json_text(lettered("ABC"))));
        t.add_name_field("N");
        t.app().Custom_Scenario = c.custom_scenario;
        t.gm().Save_Scenarios();
        GamesConfig after = t.gm().Read_Scenarios();
        EXPECT_EQ(names_of(after), c.names_after);
        EXPECT_EQ(logged_at(t, engine::LogLevel::warning), c.warns);
        // The untouched entries keep their planets.
        for (const GameConfig& g : after.gamesConfig)
            if (g.name == "C") {
                // C is the entry with two planets, and none of the cases replaces it.
                EXPECT_EQ(g.planets.size(), 2u);
            }
    }
}

TEST(ScenarioFile, EmptyFieldSavesAnEmptyPlanetListAndASecondSaveAppendsAgain) {
    test::LayoutScene t;
    t.add_name_field("");
    t.gm().Save_Scenarios();
    EXPECT_EQ(read_file(t.user_file()), R"({"gamesConfig":[{"name":"","difficulty":0.0,"planets":[]}]})");
    t.gm().Save_Scenarios();
    EXPECT_EQ(t.gm().Read_Scenarios().gamesConfig.size(), 2u);
}

// A slot number is an offset from the scroll position. The position is first reduced by the list
// length with the sign kept, then the slot is added and the sum wraps into the list. For position
// -3, slot 1 and five entries, -3 stays -3, the sum is -2, and that wraps to entry 3, which is D.
TEST(ScenarioFile, RemoveAndCopyReduceTheScrollPositionFirst) {
    struct Case {
        const char* what;
        const char* names;
        std::int32_t first;
        bool copy;
        std::int32_t numero;
        std::int32_t first_after;
        const char* names_after;
    } cases[] = {
        {"7 with 5 scenarios is 2; slot 1 is entry 3", "ABCDE", 7, false, 1, 2, "ABCE"},
        {"remove the first", "ABCDE", 0, false, 0, 0, "BCDE"},
        {"copy of the last goes to the end", "ABCDE", 0, true, 4, 0, "ABCDEE"},
        {"copy in the middle shifts the rest up", "ABCDE", 5, true, 2, 0, "ABCCDE"},
        {"a negative position keeps its sign", "ABCDE", -3, true, 1, -3, "ABCDDE"},
        {"the slot before the first is the last entry", "ABCDE", 0, false, -1, 0, "ABCD"},
        {"copy of the only scenario", "A", 4, true, 0, 0, "AA"},
        {"remove the only scenario", "A", 0, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LayoutScene t;
        ASSERT_TRUE(t.services().storage.write_text(t.user_file(), game::to_json_text(lettered(c.names))));
        t.gm().First_Custom_Scenario = c.first;
        c.copy ? t.gm().Copy_Scenario(c.numero) : t.gm().Remove_Scenario(c.numero);
        // The length used is the one before the change: position 5 with five entries becomes 0
        // even though the copy makes the list six long.
        EXPECT_EQ(t.gm().First_Custom_Scenario, c.first_after);
        GamesConfig after = t.gm().Read_Scenarios();
        EXPECT_EQ(names_of(after), c.names_after);
        // Every entry is still the scenario of its name, planets and all: a copy is identical.
        const GamesConfig before = lettered(c.names);
        for (const GameConfig& g : after.gamesConfig) {
            const GameConfig& original = before.gamesConfig[std::size_t(g.name[0] - 'A')];
            // Comparing the JSON text covers the name, the difficulty and the planets in one step.
            // The letter minus 'A' gives the entry's index in the original list.
            EXPECT_EQ(game::to_json_text(GamesConfig{{g}}), game::to_json_text(GamesConfig{{original}}));
        }
    }
}

TEST(ScenarioFile, RemovingTheLastScenarioLeavesAnEmptyList) {
    test::LayoutScene t;
    ASSERT_TRUE(t.services().storage.write_text(t.user_file(), game::to_json_text(lettered("A"))));
    t.gm().Remove_Scenario(0);
    EXPECT_EQ(read_file(t.user_file()), R"({"gamesConfig":[]})");
}

// With no entries there is no length to reduce the position by, so it stays at 3 and no file is
// created. The calls leave a warning in the log.
TEST(ScenarioFile, RemoveAndCopyOnAnEmptyListDoNothing) {
    test::LayoutScene t;
    t.gm().First_Custom_Scenario = 3;
    t.gm().Remove_Scenario(0);
    t.gm().Copy_Scenario(1);
    EXPECT_FALSE(std::filesystem::exists(t.user_file()));
    EXPECT_EQ(t.gm().First_Custom_Scenario, 3);
    EXPECT_TRUE(logged_at(t, engine::LogLevel::warning));
}

// The three texts fail in different ways: JSON cut off in the middle, an object without the
// "gamesConfig" member, and an array where an object is expected. None of them may be overwritten
// without a copy being kept.
TEST(ScenarioFile, AnUnreadableFileIsKeptAsideBeforeTheNextSave) {
    const char* unreadable[] = {"{\"gamesConfig\":[{\"name\":\"lost?\"", R"({"games":[{"name":"old"}]})", "[]"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        test::LayoutScene t;
        ASSERT_TRUE(t.services().storage.write_text(t.user_file(), text));

        EXPECT_TRUE(t.gm().Read_Scenarios().gamesConfig.empty());
        EXPECT_TRUE(logged_at(t, engine::LogLevel::error));
        t.gm().Remove_Scenario(0);  // an empty list: nothing to do, nothing written
        EXPECT_EQ(read_file(t.user_file()), text) << "reading leaves the file alone";

        t.add_name_field("New");
        t.gm().Save_Scenarios();
        // The old text is kept unchanged under a numbered suffix beside the file, and the new file
        // holds just the scenario saved now.
        EXPECT_EQ(read_file(t.user_file() + ".corrupt-1"), text);
        EXPECT_EQ(names_of(t.gm().Read_Scenarios()), "New");

        // The new file is sound: the next save neither keeps it aside nor loses anything.
        t.gm().Save_Scenarios();
        EXPECT_FALSE(std::filesystem::exists(t.user_file() + ".corrupt-2"));
        EXPECT_EQ(names_of(t.gm().Read_Scenarios()), "NewNew");
    }
}

// The order expected is the one in which the planets were created, not alphabetical: "Z2" comes
// before "A".
TEST(ScenarioFile, SnapshotFollowsTheTagSearchWithCurrentNamesPositionsAndScales) {
    test::LayoutScene t;
    engine::SceneObject& zed = t.add_planet("Z", vec3(1.0f, 0.0f, 2.0f), 0.2f);
    t.add_planet("A", vec3(-3.0f, 0.0f, 4.0f), 0.1f);
    // This object is not made as a planet, so the snapshot must skip it; otherwise the size below
    // would be 3.
    t.scene().create("Not a planet").set_position(vec3(9.0f));
    zed.set_position(vec3(5.0f, 7.0f, 6.0f));  // moved and lifted: the height is not recorded
    zed.set_local_scale(vec3(0.25f, 0.5f, 0.75f));
    zed.set_name("Z2");
    std::vector<PlanetConfig> snapshot = t.gm().Generate_Planets_Config_For_Scene();
    ASSERT_EQ(snapshot.size(), 2u);
    EXPECT_EQ(snapshot[0].name, "Z2");
    EXPECT_EQ(snapshot[0].x, 5.0f);
    EXPECT_EQ(snapshot[0].z, 6.0f);
    // The three axes differ on purpose: 0.25 shows that the x component of the local scale is the
    // one recorded.
    EXPECT_EQ(snapshot[0].scale, 0.25f);
    EXPECT_EQ(snapshot[1].name, "A");
}

}  // namespace
