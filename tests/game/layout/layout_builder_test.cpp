/*
 * Checks how layouts become planets in a scene: random ones, saved scenarios, numbered missions
 * and planets added one by one in the editor. Placing appends a random number to each record's
 * name and hands out the three materials in turn, so suffix_of and material_index read those back.
 * Where the outcome is random, a test copies the scene's random source first and draws the same
 * records from the copy. Comparisons go by index, so they rely on planets() listing the planets in
 * the order they were placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"
#include "game/layout/planet_placement.hpp"
#include "game/layout/scenario_records.hpp"
#include "support/layout_scene.hpp"

namespace {

using engine::SceneObject;
using engine::vec3;
using game::GameConfig;
using game::PlanetConfig;

PlanetConfig record(std::string name, float x, float z, float scale) { return PlanetConfig{std::move(name), x, z, scale}; }

// The number that placing appended to a record's name: 1 to 999999, written plainly.
int suffix_of(const SceneObject& planet, const std::string& base) {
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. A planet "Planet - 047" with base "Planet - 0" gives 47.
    const std::string& name = planet.name();
    EXPECT_EQ(name.rfind(base, 0), 0u) << name << " should start with " << base;
    std::string digits = name.substr(base.size());
    EXPECT_FALSE(digits.empty());
    EXPECT_NE(digits.front(), '0') << name;
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << name;
    int n = digits.empty() ? 0 : std::stoi(digits);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 999999);
    return n;
}

// Turns a planet's material into its place in the scene's list, so tests can compare turns as
// numbers; -1 means that no listed material has that name.
int material_index(const test::LayoutScene& t, const SceneObject& planet) {
    std::string name = test::LayoutScene::material_of(planet);
    for (std::size_t i = 0; i < t.materials.size(); ++i)
        if (t.materials[i]->name == name) return static_cast<int>(i);
    return -1;
}

game::PlacementRules default_rules() { return game::PlacementRules{}; }

TEST(LayoutBuilder, RandomLayoutPlacesItsRecordsWithSuffixesAndConsecutiveMaterials) {
    for (std::uint64_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        test::LayoutScene t(-1, seed);
        // The same source replays the records: the layout's draws all come first.
        engine::Random replay = t.services().random;
        // A log of its own keeps messages from the replay out of the scene's log.
        engine::Log quiet;
        GameConfig records = game::draw_random_layout(replay, default_rules(), quiet);

        // The copy above must be taken before this call, which advances the scene's own source; a
        // later copy would yield different records.
        t.gm().Generate_Layout_Random();
        std::vector<SceneObject*> planets = t.planets();
        ASSERT_EQ(planets.size(), records.planets.size());
        // The starting material is itself random, so it is read from the first planet and only the
        // steps after it are checked: a start of 2 must go on with 0, then 1.
        const int first_material = material_index(t, *planets.front());
        ASSERT_GE(first_material, 0);
        for (std::size_t i = 0; i < planets.size(); ++i) {
            const PlanetConfig& r = records.planets[i];
            EXPECT_EQ(planets[i]->position(), vec3(r.x, 0.0f, r.z));
            EXPECT_EQ(planets[i]->local_scale(), vec3(r.scale));
            // Called for the checks inside it; the number itself does not matter here.
            suffix_of(*planets[i], r.name);
            EXPECT_EQ(material_index(t, *planets[i]), (first_material + static_cast<int>(i)) % 3);
        }
        t.frame();  // start steps: every planet tags itself and takes its pull from its scale
        for (SceneObject* p : planets) {
            float half = p->local_scale().x * 0.5f;
            EXPECT_EQ(p->get<game::GO_Obstacle_Planet>().Gravity, half * half * 3.14159f);
        }
    }
}

// Planet i gets material (start + i) mod 3. A start of 4 lies beyond the list and wraps to 1, so
// the turn runs 1, 2, 0, 1, 2.
TEST(LayoutBuilder, ScenarioMaterialsCycleFromTheGivenStart) {
    struct Case {
        std::int32_t start;
        std::vector<int> materials;
    } cases[] = {{0, {0, 1, 2, 0, 1}}, {2, {2, 0, 1, 2, 0}}, {4, {1, 2, 0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        test::LayoutScene t;
        GameConfig scenario{"Five", 0.0f, {}};
        for (int i = 0; i < 5; ++i) scenario.planets.push_back(record("P" + std::to_string(i), -20.0f + 10.0f * i, 20.0f, 0.1f));
        t.gm().Generate_Layout_From_GameConfig(scenario, c.start);
        std::vector<int> got;
        for (SceneObject* p : t.planets()) got.push_back(material_index(t, *p));
        EXPECT_EQ(got, c.materials);
    }
}

TEST(LayoutBuilder, EmptyPlanetListPlacesNothing) {
    test::LayoutScene t;
    t.gm().Generate_Layout_From_GameConfig(GameConfig{"Empty", 0.0f, {}}, 0);
    t.frame();
    EXPECT_TRUE(t.planets().empty());
    // An empty layout is valid input, so nothing at warning level or above may be logged for it.
    for (const engine::LogLine& line : t.logged_since_setup()) EXPECT_LT(line.level, engine::LogLevel::warning) << line.text;
}

TEST(LayoutBuilder, RecordsThatWouldBreakTheFieldAreLeftOutAndTheRestLoads) {
    test::LayoutScene t;
    // Written by hand: a coordinate beyond the float range, a size of 0 and a negative size.
    const char* text = R"({"gamesConfig":[{"name":"Damaged","difficulty":0,"planets":[)"
                       R"({"name":"A","x":-10,"z":20,"scale":0.1},)"
                       R"({"name":"B","x":1e39,"z":20,"scale":0.1},)"
                       R"({"name":"C","x":0,"z":20,"scale":0.2},)"
                       R"({"name":"D","x":5,"z":20,"scale":0},)"
                       R"({"name":"E","x":10,"z":20,"scale":-0.3},)"
                       R"({"name":"F","x":20,"z":20,"scale":0.3}]}]})";
    // The text goes through storage and Read_Scenarios instead of being built as records, so the
    // damage passes through the same reading as a player's file.
    ASSERT_TRUE(t.services().storage.write_text(t.user_file(), text));
    game::GamesConfig saved = t.gm().Read_Scenarios();
    // One bad number must not cost the player the whole scenario: it is still read, and the
    // unusable planets B, D and E are dropped one by one.
    ASSERT_EQ(saved.gamesConfig.size(), 1u);
    t.gm().Generate_Layout_From_GameConfig(saved.gamesConfig[0], 0);
    std::vector<SceneObject*> planets = t.planets();
    ASSERT_EQ(planets.size(), 3u);
    suffix_of(*planets[0], "A");
    suffix_of(*planets[1], "C");
    suffix_of(*planets[2], "F");
    // Each placed planet keeps the material of its place in the list.
    EXPECT_EQ(material_index(t, *planets[0]), 0);
    // C is record 2 and gets material 2, though it is the second planet placed; counting only
    // placed planets would give 1. F is record 5, and 5 mod 3 is 2.
    EXPECT_EQ(material_index(t, *planets[1]), 2);
    EXPECT_EQ(material_index(t, *planets[2]), 2);
    int warnings = 0;
    for (const engine::LogLine& line : t.logged_since_setup()) warnings += line.level == engine::LogLevel::warning;
    // B, D and E give one warning each, and the file itself gives the fourth.
    EXPECT_EQ(warnings, 4) << "one for each planet left out, and one for the damage of the file";
}

// A mission table of two layouts, as the built-in "Games" resource holds them.
constexpr char missions_json[] =
    R"({"gamesConfig":[{"name":"One","difficulty":0,"planets":[{"name":"Planet - 0","x":0,"z":21,"scale":0.25}]},)"
    R"({"name":"Two","difficulty":0,"planets":[{"name":"Planet - 0","x":-5,"z":10,"scale":0.1},)"
    R"({"name":"Planet - 1","x":15,"z":30,"scale":0.2}]}]})";
// The size leaves out the string's closing zero byte, which is not part of the JSON. The entry of
// null pointers marks the end of the table.
const engine::EmbeddedResource mission_table[] = {
    {"Games", "Games.json", reinterpret_cast<const unsigned char*>(missions_json), sizeof(missions_json) - 1},
    {nullptr, nullptr, nullptr, 0},
};

// Layouts are numbered from 1, so number 2 is the entry "Two". Building it twice without cleaning
// leaves four planets, where i and i + 2 come from the same record.
TEST(LayoutBuilder, MissionLayoutIsTheSameEachTimeButForOrientationAndSuffixes) {
    test::LayoutScene t(2);
    t.services().resources = engine::Resources(mission_table);
    t.gm().Generate_Layout_Number(2, "Games");
    t.gm().Generate_Layout_Number(2, "Games");
    std::vector<SceneObject*> planets = t.planets();
    ASSERT_EQ(planets.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        SceneObject& first = *planets[i];
        SceneObject& again = *planets[i + 2];
        EXPECT_EQ(first.position(), again.position());
        EXPECT_EQ(first.local_scale(), again.local_scale());
        EXPECT_EQ(material_index(t, first), i);
        EXPECT_EQ(material_index(t, again), i);
        const std::string base = i == 0 ? "Planet - 0" : "Planet - 1";
        // Suffix and orientation are drawn anew for each placing, so they are the two things
        // expected to differ.
        EXPECT_NE(suffix_of(first, base), suffix_of(again, base));
        EXPECT_NE(first.rotation(), again.rotation());
    }
    // These values belong to "Two" alone, which shows that the number did not pick the entry
    // before it.
    EXPECT_EQ(planets[0]->position(), vec3(-5.0f, 0.0f, 10.0f));
    EXPECT_EQ(planets[1]->local_scale(), vec3(0.2f));

    // A layout number the table does not hold places nothing and says so.
    t.gm().Generate_Layout_Number(3, "Games");
    t.gm().Generate_Layout_Number(1, "No such resource");
    EXPECT_EQ(t.planets().size(), 4u);
    int errors = 0;
    for (const engine::LogLine& line : t.services().log.lines()) errors += line.level == engine::LogLevel::error;
    EXPECT_EQ(errors, 2);
}

// Removal waits for the end of the frame, so code that cleans and rebuilds within one frame still
// finds the old planets. The bin, which is no planet, must survive.
TEST(LayoutBuilder, CleanPlanetsRemovesEveryPlanetAtTheEndOfTheFrame) {
    test::LayoutScene t;
    t.add_planet("A", vec3(0.0f, 0.0f, 10.0f), 0.1f);
    t.add_planet("B", vec3(10.0f, 0.0f, 10.0f), 0.1f);
    t.gm().Clean_Planets();
    EXPECT_EQ(t.planets().size(), 2u) << "still found until the end of the frame";
    t.frame();
    EXPECT_TRUE(t.planets().empty());
    EXPECT_NE(t.scene().find_by_name("RecycleBin"), nullptr);
}

TEST(EditorAddPlanet, NewPlanetsAvoidThePlanetsAsTheyNowAre) {
    test::LayoutScene t(-3, 11);
    // The first planet of an empty field: the first-planet rule, replayed from the same source.
    engine::Random replay = t.services().random;
    // An empty list of planets and ordinal 0 select the first-planet rule; the draw must match the
    // one Insert_New_Planet makes from the same state.
    std::optional<PlanetConfig> first = game::draw_random_planet(replay, default_rules(), {}, 0);
    ASSERT_TRUE(first);
    t.gm().Insert_New_Planet();
    ASSERT_EQ(t.planets().size(), 1u);
    SceneObject& planet_0 = *t.planets()[0];
    EXPECT_EQ(planet_0.position(), vec3(first->x, 0.0f, first->z));
    suffix_of(planet_0, first->name);
    // The name keeps its 0 only if the first try was accepted. Then z is a whole number from 19 to
    // 22; after a rejection the planet is drawn by the general rule and z can be a fraction.
    if (first->name == "Planet - 0") {
        EXPECT_EQ(first->z, std::floor(first->z));
        EXPECT_GE(first->z, 19.0f);
        EXPECT_LE(first->z, 22.0f);
    }
    t.frame();

    // The user drags and enlarges it; later planets keep clear of where it is now.
    planet_0.set_position(vec3(0.0f, 0.0f, 35.0f));
    // Scale 0.45 means radius 9, larger than a drawn planet gets. If placing used the original
    // record instead of the live object, new planets could land inside it.
    planet_0.set_local_scale(vec3(0.45f));
    for (int n = 1; n <= 5; ++n) {
        t.gm().Insert_New_Planet();
        t.frame();
    }
    std::vector<SceneObject*> planets = t.planets();
    ASSERT_EQ(planets.size(), 6u);
    for (std::size_t i = 0; i < planets.size(); ++i) {
        EXPECT_EQ(material_index(t, *planets[i]), static_cast<int>(i % 3)) << "planet n gets material n mod 3";
        for (std::size_t j = 0; j < i; ++j) {
            vec3 a = planets[i]->position(), b = planets[j]->position();
            // The radius is 20 times the scale, so this is the space between the two edges.
            // Centres 14 apart with scales 0.45 and 0.2 leave 14 - 9 - 4 = 1, the least allowed.
            // The small tolerance below absorbs float rounding.
            double gap = std::hypot(double(a.x) - b.x, double(a.z) - b.z) - 20.0 * planets[i]->local_scale().x -
                         20.0 * planets[j]->local_scale().x;
            EXPECT_GE(gap, 1.0 - 1e-4) << i << " and " << j;
        }
    }
}

// Scale 10 means radius 200, which covers the whole area, so every try fails and the search has to
// give up.
TEST(EditorAddPlanet, AFullFieldAddsNothingAndTellsTheUser) {
    test::LayoutScene t;
    // The notice is looked up under this canvas, so the canvas has to be there before the refusal.
    t.add_name_field("Scenario 1");  // the editor's canvas
    t.add_planet("Everywhere", vec3(0.0f, 0.0f, 20.0f), 10.0f);
    t.frame();
    t.gm().Insert_New_Planet();
    EXPECT_EQ(t.planets().size(), 1u);
    SceneObject* notice = t.scene().find_path("Canvas/Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->active_in_hierarchy());
    EXPECT_FALSE(notice->get<engine::Text>().text.empty());
    EXPECT_TRUE(t.services().log.contains("No room left on the field for another planet"));

    t.frames(60 * 3 + 1);
    EXPECT_FALSE(notice->active_self()) << "the message goes away by itself";
    t.gm().Insert_New_Planet();
    // The same pointer is used again because the notice is switched off, not destroyed; the count
    // below shows that no second one is made.
    EXPECT_TRUE(notice->active_self()) << "and comes back at the next refusal";
    int notices = 0;
    for (SceneObject* o : t.scene().objects()) notices += o->name() == "Notice";
    EXPECT_EQ(notices, 1);
}

}  // namespace
