/*
 * Checks how the game's texts are chosen, looked up and put on screen. Opening the start-up scene
 * creates the manager behind LocalizationManager::instance and loads its table, so a test that
 * wants another language or other resources at start-up sets them before open_startup. Resources
 * swapped later take effect through an explicit LoadLocalizedText. Small tables defined here cover
 * empty, repeated, broken and missing entries, while the last test reads the game's two embedded
 * tables directly, without running a game.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/text_mesh.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/localized_text.hpp"
#include "support/game.hpp"

namespace {

using game::LocalizationManager;
using test::Game;

// Goes through the static instance, so call it only after open_startup has created the manager.
std::string localized(const std::string& key) { return LocalizationManager::instance->GetLocalizedValue(key); }

// The device's language picks the table once, at start-up.
TEST(Localization, DeviceLanguagePicksTheTable) {
    struct Case {
        const char* language;
        const char* victory;
    };
    // A region after the language does not matter: "es-MX" gets the Spanish table as "es" does.
    // Catalan, Portuguese and an empty language have no table of their own and fall back to
    // English.
    const Case cases[] = {{"es", "Victoria"}, {"es-MX", "Victoria"}, {"en", "Victory"},
                          {"ca", "Victory"},  {"pt", "Victory"},     {"", "Victory"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Game w{test::startup_setup()};
        // Set before the scene opens, since the table is picked while it starts.
        w.device().language = c.language;
        w.open_startup();
        ASSERT_NE(LocalizationManager::instance, nullptr);
        EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
        EXPECT_EQ(localized("Victory"), c.victory);
    }
}

// "Main_menu" is the stored key. The two other spellings differ from it only in the case of one
// letter, and each gets the missing-key text instead of a near match.
TEST(Localization, KeysCompareExactly) {
    Game w{test::startup_setup()};
    w.open_startup();
    EXPECT_EQ(localized("Main_menu"), "Main menu");
    EXPECT_EQ(localized("main_menu"), "Localized text not found");
    EXPECT_EQ(localized("Main_Menu"), "Localized text not found");
    EXPECT_EQ(localized("No such key"), "Localized text not found");
}

// Holds the two cases a look-up could confuse: a key whose value is empty, which must not count as
// missing, and a key given twice with different values, so the test can tell which one was kept.
const unsigned char fixture_table[] =
    R"({"items":[{"key":"Empty","value":""},{"key":"Twice","value":"first"},{"key":"Twice","value":"second"}]})";
// The list and the outer object are never closed, so the text fails to parse even though its one
// item is complete.
const unsigned char fixture_broken[] = R"({"items":[{"key":"A","value":"B"})";
// The sizes leave out the zero that ends a string literal, which would otherwise be part of the
// JSON text. The row of nulls closes the list.
const engine::EmbeddedResource fixture_resources[] = {
    {"Fixture", "Fixture.json", fixture_table, sizeof fixture_table - 1},
    {"Broken", "Broken.json", fixture_broken, sizeof fixture_broken - 1},
    {nullptr, nullptr, nullptr, 0},
};

TEST(Localization, EmptyTextIsATextAndRepeatedKeysKeepTheFirst) {
    Game w{test::startup_setup()};
    w.open_startup();
    // Swapping the resources does not touch the table already loaded; the call below does.
    // Afterwards "Victory" is gone, because loading replaces the table rather than adding to it.
    w.services().resources = engine::Resources(fixture_resources);
    LocalizationManager::instance->LoadLocalizedText("Fixture");
    EXPECT_EQ(localized("Empty"), "");
    EXPECT_EQ(localized("Twice"), "first");
    EXPECT_EQ(localized("Victory"), "Localized text not found");  // the table was replaced
    EXPECT_TRUE(w.log_has("repeats the key \"Twice\""));
}

TEST(Localization, BrokenOrMissingTableLeavesTheCurrentOneAndSaysSo) {
    Game w{test::startup_setup()};
    w.open_startup();
    w.services().resources = engine::Resources(fixture_resources);
    // One name is present but does not parse, the other is not among the resources at all. Neither
    // fixture holds "Victory", so a correct answer can only come from the table loaded at
    // start-up, which a failed load must not clear.
    for (const char* name : {"Broken", "Localization_FR"}) {
        LocalizationManager::instance->LoadLocalizedText(name);
        EXPECT_EQ(localized("Victory"), "Victory");
        EXPECT_TRUE(w.log_has(std::string("Text table \"") + name + "\" not loaded: "));
    }
}

// Without any loadable table the start-up must still go on: every text shows the missing-key text.
TEST(Localization, NoLoadableTableStillBecomesReady) {
    Game w{test::startup_setup()};
    // Replaced before start-up, so neither the Spanish nor the English table can be found, not
    // even as a fallback.
    w.services().resources = engine::Resources(fixture_resources);
    w.open_startup();
    EXPECT_TRUE(LocalizationManager::instance->GetIsReady());
    EXPECT_EQ(localized("Victory"), "Localized text not found");
    ASSERT_TRUE(w.analytics->complete());
    EXPECT_EQ(w.run_until_out_of_startup(), 1);
}

TEST(Localization, SecondManagerRemovesItselfAndTheFirstTableStays) {
    Game w{test::startup_setup()};
    w.open_startup();
    LocalizationManager* first = LocalizationManager::instance;
    // With the device now Spanish, a second manager that took over or reloaded the table would
    // turn "Victory" into "Victoria". The unchanged English text therefore shows that it did
    // neither.
    w.device().language = "es";
    w.scene().create("Other texts").add<LocalizationManager>();
    w.step();
    EXPECT_EQ(LocalizationManager::instance, first);
    EXPECT_EQ(w.scene().find_by_name("Other texts"), nullptr);
    EXPECT_EQ(localized("Victory"), "Victory");
}

TEST(Localization, LocalizedTextFillsTheUiTextElseTheTextMesh) {
    Game w{test::startup_setup()};
    w.device().language = "es";
    w.open_startup();
    // Carries both kinds of text, and the UI text wins: it gets the Spanish word while the mesh
    // keeps "mesh". The mesh is filled only on the object that has no UI text.
    engine::SceneObject& both = w.scene().create("Both");
    both.add<engine::Text>().text = "ui";
    both.add<engine::TextMesh>().text = "mesh";
    both.add<game::LocalizedText>("Pause");
    engine::SceneObject& mesh_only = w.scene().create("Mesh only");
    mesh_only.add<engine::TextMesh>();
    mesh_only.add<game::LocalizedText>("Defeat");
    engine::SceneObject& missing = w.scene().create("Missing");
    missing.add<engine::Text>();
    missing.add<game::LocalizedText>("Nope");
    // The texts are read after a step, which gives the components just added their chance to run.
    w.step();
    EXPECT_EQ(both.get<engine::Text>().text, "Pausa");
    EXPECT_EQ(both.get<engine::TextMesh>().text, "mesh");
    EXPECT_EQ(mesh_only.get<engine::TextMesh>().text, "Derrota");
    EXPECT_EQ(missing.get<engine::Text>().text, "Localized text not found");
}

// Both tables hold every key the game asks for, the same keys, each once, and the difficulty
// keys read back as their own numbers.
TEST(Localization, TablesHoldEveryKeyTheGameAsksFor) {
    const char* required[] = {"Resume", "Restart", "Main_menu", "New_layout", "Pause", "Same_layout", "Next_level",
                              "New_match", "Victory", "Defeat", "Mission", "Player", "Scenario", "Dark", "Custom",
                              "Lit", "Random", "0", "1", "2", "3", "4", "5", "Title", "Missions", "Training",
                              "Two_players", "Tutorial", "Creator", "Privacy_policy", "Quit", "Play", "Back",
                              "Difficulty", "Illumination", "Battlefield", "Save", "Add_planet", "Tutorial_1",
                              "Tutorial_2", "Tutorial_3", "Tutorial_4", "No_room_for_planet"};
    engine::Resources resources(engine::embedded_resources);
    std::set<std::string> keys_of[2];
    const char* tables[] = {"Localization_EN", "Localization_ES"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(tables[i]);
        auto text = resources.find(tables[i]);
        ASSERT_TRUE(text);
        auto json = engine::parse_json(*text);
        ASSERT_TRUE(json) << json.error();
        game::LocalizationData data;
        from_json(*json, data);
        for (const game::LocalizationItem& item : data.items) {
            // insert reports false for a key already in the set, which catches a repeat that a
            // plain look-up would hide, since the first value is kept.
            EXPECT_TRUE(keys_of[i].insert(item.key).second) << "repeated key " << item.key;
            EXPECT_FALSE(item.value.empty()) << item.key;
        }
        for (const char* key : required) EXPECT_TRUE(keys_of[i].count(key)) << key;
        // Only keys of a single digit from 0 to 5 are meant, so "Tutorial_1" is left out. The key
        // "3" must have the value "3" in both languages.
        for (const game::LocalizationItem& item : data.items)
            if (item.key.size() == 1 && item.key[0] >= '0' && item.key[0] <= '5') {
                EXPECT_EQ(item.value, item.key);
            }
    }
    // Also catches a key present in one table alone that is not in the required list above.
    EXPECT_EQ(keys_of[0], keys_of[1]);
}

}  // namespace
