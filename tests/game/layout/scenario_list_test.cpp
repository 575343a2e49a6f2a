// The six-slot list of saved scenarios: which rows show, what they name, scrolling, and the
// creator's per-row edit, copy and remove; and a scenario made in the creator from clicks.
#include <gtest/gtest.h>

#include "engine/widgets/widgets.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Path of the list object itself. The trailing slash lets the tests append a row's name directly.
const std::string list = "Canvas/Creator_Menu/Ventana/Scenario_Selector/ScenarioList/";

// Names carry their index, S0, S1 and so on, so a label tells at once which stored entry it shows.
std::vector<std::string> names(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back("S" + std::to_string(i));
    return out;
}

// Scenarios must be saved before this call where a test needs them listed, since the tests expect
// the rows to be filled on opening.
void open_list(Game& game) {
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Creator");
}

// One saved count with the rows expected for it. The labels cover the six slots, while visibility
// is given for slots 2 to 4 alone.
struct Rows {
    int scenarios;
    std::vector<bool> slots_2_to_4_shown;
    std::vector<std::string> labels;  // slots 0 to 5
};

class ScenarioListRows : public testing::TestWithParam<Rows> {};

// Slot k names entry (k - 1) modulo the number of scenarios when the list has just been opened.
// Slot 0 is therefore the last entry and slot 1 the first.
TEST_P(ScenarioListRows, ShowTheRowsTheListHasAndNameEachSlotsScenario) {
    const Rows& r = GetParam();
    Game game{test::menu_setup()};
    game.save_scenarios(names(r.scenarios));
    open_list(game);
    ASSERT_TRUE(game.shown(list));
    // A row counts as present only if its label, copy and remove objects agree, so they have to be
    // switched together. The vector starts at slot 2, hence the k - 2.
    for (int k = 2; k <= 4; ++k) {
        const bool want = r.slots_2_to_4_shown[static_cast<std::size_t>(k - 2)];
        const std::string n = std::to_string(k);
        EXPECT_EQ(game.shown(list + "Scenario_" + n), want) << "slot " << k;
        EXPECT_EQ(game.shown(list + "Copy_" + n), want) << "slot " << k;
        EXPECT_EQ(game.shown(list + "Remove_" + n), want) << "slot " << k;
    }
    // Labels are checked on hidden rows too: they are still filled, by wrapping round the list.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(game.text_at(list + "Scenario_" + std::to_string(k) + "/Background/Label"),
                  r.labels[static_cast<std::size_t>(k)])
            << "slot " << k;
}

// Slot k of 2 to 4 shows when at least k scenarios are saved. With 3 saved, slots 2 and 3 show and
// slot 4 hides; its label wraps to entry (4 - 1) % 3 = 0, S0. The count of 7 covers a list longer
// than the six slots.
INSTANTIATE_TEST_SUITE_P(
    SavedCounts, ScenarioListRows,
    testing::Values(Rows{1, {false, false, false}, {"S0", "S0", "S0", "S0", "S0", "S0"}},
                    Rows{2, {true, false, false}, {"S1", "S0", "S1", "S0", "S1", "S0"}},
                    Rows{3, {true, true, false}, {"S2", "S0", "S1", "S2", "S0", "S1"}},
                    Rows{4, {true, true, true}, {"S3", "S0", "S1", "S2", "S3", "S0"}},
                    Rows{7, {true, true, true}, {"S6", "S0", "S1", "S2", "S3", "S4"}}));

// With nothing saved there is no entry for a label to wrap to, so the whole list gives way to the
// hint.
TEST(ScenarioList, EmptyStoreHidesTheListAndShowsTheHint) {
    Game game{test::menu_setup()};
    open_list(game);
    EXPECT_FALSE(game.shown(list));
    EXPECT_TRUE(game.shown("Canvas/Creator_Menu/Ventana/Scenario_Selector/Empty_Hint"));
}

// Follows one list through scrolling, copy, remove and edit, because each step depends on the
// position the one before left behind. Row k stands for entry (position + k - 1) modulo the list
// length, and the buttons must use the same rule as the labels.
TEST(ScenarioList, ScrollingWrapsAndTheRowsActOnTheScenarioTheyShow) {
    Game game{test::menu_setup()};
    game.save_scenarios(names(4));
    open_list(game);
    EXPECT_EQ(game.gm().First_Custom_Scenario, 4);  // 0 on opening, brought up by the list length
    // From 1, Previous goes to 0, which is again brought up by the length of 4. The position is
    // thus 4, and row 1 shows entry 4 % 4 = 0.
    game.gm().First_Custom_Scenario = 1;
    game.click("Canvas/Creator_Menu/Ventana/Scenario_Selector/Previous");
    EXPECT_EQ(game.gm().First_Custom_Scenario, 4);
    EXPECT_EQ(game.text_at(list + "Scenario_1/Background/Label"), "S0");
    EXPECT_EQ(game.text_at(list + "Scenario_0/Background/Label"), "S3");
    // Six steps forward from 4 give 10 without a reduction. Row 1 then shows entry 10 % 4 = 2.
    for (int i = 0; i < 6; ++i) game.click("Canvas/Creator_Menu/Ventana/Scenario_Selector/Next");
    EXPECT_EQ(game.gm().First_Custom_Scenario, 10);  // grows; the labels wrap
    EXPECT_EQ(game.text_at(list + "Scenario_1/Background/Label"), "S2");

    // Row 3 shows S0 now: it copies S0, the list refreshes at once.
    ASSERT_EQ(game.text_at(list + "Scenario_3/Background/Label"), "S0");
    // Row 3 at position 10 is entry (10 + 2) % 4 = 0. The copy goes in right after its original,
    // so the list becomes S0, S0, S1, S2, S3.
    game.click(list + "Copy_3");
    engine::Json saved = game.saved_scenarios();
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[0]["name"], "S0");
    EXPECT_EQ(saved[1]["name"], "S0");
    // The copy brought the position down to 2 of the five: the rows follow the new list.
    EXPECT_EQ(game.gm().First_Custom_Scenario, 2);
    EXPECT_EQ(game.text_at(list + "Scenario_3/Background/Label"), "S3");

    // Row 2 shows S2: removing it leaves S0, S0, S1, S3.
    ASSERT_EQ(game.text_at(list + "Scenario_2/Background/Label"), "S2");
    // At position 2 of five, row 2 is entry (2 + 1) % 5 = 3, which is S2 now that the copy has
    // moved it up by one.
    game.click(list + "Remove_2");
    saved = game.saved_scenarios();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[2]["name"], "S1");
    EXPECT_EQ(saved[3]["name"], "S3");

    // Row 2 edits what it shows.
    const std::string shown = game.text_at(list + "Scenario_2/Background/Label");
    game.click(list + "Scenario_2/Edit");
    ASSERT_EQ(game.scene().active_name(), "Level - Creator");
    EXPECT_EQ(game.app().Actual_Level, -3);
    // The index handed to the editor has to point at the entry whose name the row displayed; a
    // later save replaces the entry at that index.
    EXPECT_EQ(game.saved_scenarios()[game.app().Custom_Scenario]["name"], shown);
    EXPECT_EQ(game.scene().find_by_name("InputField")->get<engine::TextField>().text, shown);
}

// Goes through the creator with clicks and keys alone, so it also covers the hand-over between the
// menu scene and the editor scene.
TEST(Creator, ThreePlanetsRenamedAndSavedThenCopiedAndRemovedInTheList) {
    Game game{test::menu_setup()};
    open_list(game);
    game.click("Canvas/Creator_Menu/Ventana/New_Scenario");
    ASSERT_EQ(game.scene().active_name(), "Level - Creator");
    for (int i = 0; i < 3; ++i) game.click("GUI Objects/Add_Planet");
    game.step();
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 3u);

    // Rename: focus the field, clear the proposed name, type another.
    auto& field = game.scene().find_by_name("InputField")->get<engine::TextField>();
    ASSERT_EQ(field.text, "Scenario 1");
    game.click("GUI Objects/Name/InputField");
    std::string keys;
    // "Scenario 1" has ten characters, so ten backspaces empty the field even if they delete one
    // character at a time.
    for (int i = 0; i < 10; ++i) keys += "1 key backspace\n";
    // The backspaces are scripted for step 1 and the text for step 2, so the field is cleared
    // before the new name arrives. Both have been played after step(2).
    game.script(keys + "2 text Asteroid belt\n");
    game.step(2);
    EXPECT_EQ(field.text, "Asteroid belt");

    game.click("GUI Objects/Save");
    // Saved, and back where the player came from: the list of saved scenarios.
    engine::Json saved = game.saved_scenarios();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["name"], "Asteroid belt");
    EXPECT_EQ(saved[0]["planets"].size(), 3u);
    ASSERT_EQ(game.scene().active_name(), "Menu - Main");
    game.step();
    EXPECT_TRUE(game.shown("Canvas/Creator_Menu"));
    EXPECT_FALSE(game.shown("Canvas/Main"));
    EXPECT_EQ(game.text_at(list + "Scenario_1/Background/Label"), "Asteroid belt");

    game.click(list + "Copy_1");
    saved = game.saved_scenarios();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_TRUE(game.shown(list + "Scenario_2"));

    // The same row is clicked twice: once the first entry is gone, the remaining copy moves into
    // row 1.
    game.click(list + "Remove_1");
    game.click(list + "Remove_1");
    EXPECT_EQ(game.saved_scenarios().size(), 0u);
    EXPECT_FALSE(game.shown(list));
    // The recorded names are captions rather than object paths, and the click that focused the
    // name field is not among them.
    EXPECT_EQ(game.clicks(), (std::vector<std::string>{"Creator", "New scenario", "Add planet", "Add planet", "Add planet",
                                                       "Save scenario", "Copy scenario", "Remove scenario",
                                                       "Remove scenario"}));
}

/// The saved scenario "Kept" (two planets) open in the editor.
void open_kept_in_editor(Game& game) {
    game.save_scenarios({"Kept"}, 2);
    open_list(game);
    // With a single saved scenario, row 1 is the one that shows it.
    game.click(list + "Scenario_1/Edit");
}

// Leaves the dialog three ways, and only "Yes" leaves the editor. The planet added at the start is
// the unsaved change throughout.
TEST(Creator, BackWithUnsavedChangesAsksFirstAndYesLeavesThemUnsaved) {
    Game game{test::menu_setup()};
    open_kept_in_editor(game);
    game.click("GUI Objects/Add_Planet");
    game.click("GUI Objects/Back");
    ASSERT_EQ(game.scene().active_name(), "Level - Creator");
    ASSERT_TRUE(game.shown("GUI Objects/Discard_Dialog"));
    EXPECT_EQ(game.text_at("GUI Objects/Discard_Dialog/Ventana/Question"), "Discard changes?");
    // "No" stays with the edits; Escape on the question answers it "No" too.
    game.click("GUI Objects/Discard_Dialog/Ventana/No");
    EXPECT_FALSE(game.shown("GUI Objects/Discard_Dialog"));
    // Two planets were saved and one was added; a count of 3 shows that "No" kept the edit.
    EXPECT_EQ(game.scene().find_all_by_tag("Obstacle_Planet").size(), 3u);
    game.click("GUI Objects/Back");
    game.script("1 key escape\n");
    game.step(2);
    EXPECT_FALSE(game.shown("GUI Objects/Discard_Dialog"));
    EXPECT_EQ(game.scene().active_name(), "Level - Creator");

    game.click("GUI Objects/Back");
    game.click("GUI Objects/Discard_Dialog/Ventana/Yes");
    game.step();
    // The stored scenario still has its two planets, so the added third was dropped and not saved
    // on the way out.
    EXPECT_EQ(game.saved_scenarios()[0]["planets"].size(), 2u);
    EXPECT_TRUE(game.shown("Canvas/Creator_Menu"));
}

// Reaching the menu without answering a question shows that opening a scenario does not itself
// count as a change.
TEST(Creator, BackWithNothingChangedLeavesAtOnce) {
    Game game{test::menu_setup()};
    open_kept_in_editor(game);
    game.click("GUI Objects/Back");
    game.step();
    EXPECT_TRUE(game.shown("Canvas/Creator_Menu"));
}

// Escape has to be used up by the focused field. If it also reached the editor, the scene or the
// dialog would react to the same key press.
TEST(Creator, EscapeWhileTypingTheNameOnlyEndsTheTyping) {
    Game game{test::menu_setup()};
    open_kept_in_editor(game);
    // A click on the field selects its text: what is typed replaces the name.
    game.click("GUI Objects/Name/InputField");
    auto& field = game.scene().find_path("GUI Objects/Name/InputField")->get<engine::TextField>();
    ASSERT_TRUE(field.focused);
    EXPECT_TRUE(field.text_selected);
    game.script("1 text Rings\n");
    game.step(2);
    EXPECT_EQ(field.text, "Rings");
    game.script("1 key escape\n");
    game.step(2);
    EXPECT_FALSE(field.focused);
    EXPECT_EQ(game.scene().active_name(), "Level - Creator");
    EXPECT_EQ(field.text, "Rings");
    // The edit is still there to be saved.
    game.click("GUI Objects/Save");
    // The name typed before Escape is what gets stored: ending the typing does not bring back
    // "Kept".
    EXPECT_EQ(game.saved_scenarios()[0]["name"], "Rings");
}

// Runs the same removal twice, once taking up the offer in time and once letting it lapse. The
// removal is stored at once in both runs, so undo has to write the entry back.
TEST(Creator, ARemovedScenarioCanBePutBackInItsPlaceForFiveSeconds) {
    for (const bool undo : {true, false}) {
        Game game{test::menu_setup()};
        game.save_scenarios({"First", "Second", "Third"}, 1);
        open_list(game);
        // The full list is kept for comparison, so a restored entry must match in its planets and
        // its place, not just in its name.
        const engine::Json before = game.saved_scenarios();
        game.click(list + "Remove_2");
        ASSERT_EQ(game.saved_scenarios().size(), 2u) << "removed at once";
        const std::string offer = "Canvas/Creator_Menu/Ventana/Undo_Removal";
        ASSERT_TRUE(game.shown(offer));
        EXPECT_EQ(game.text_at(offer + "/Background/Label"), "Scenario removed \u2014 Undo");
        if (undo) {
            // 240 steps are four seconds at 60 steps a second, still inside the five the offer
            // lasts.
            game.step(4 * 60);
            game.click(offer);
            EXPECT_EQ(game.saved_scenarios(), before);
            EXPECT_EQ(game.text_at(list + "Scenario_2/Background/Label"), "Second");
            EXPECT_FALSE(game.shown(offer));
        } else {
            // 310 steps go ten past the five-second mark, so the check does not hinge on the exact
            // step at which the offer goes away.
            game.step(5 * 60 + 10);
            EXPECT_FALSE(game.shown(offer));
            EXPECT_EQ(game.saved_scenarios().size(), 2u);
        }
    }
}

}  // namespace

namespace {

// Row 2 of two scenarios is entry 1, S1, with three planets. The clipboard carries its code from
// the share button to the import button, and the import is appended as entry 2.
TEST(ScenarioList, ShareCopiesACodeThatImportAddsBackAndADamagedCodeAddsNothing) {
    Game game{test::menu_setup()};
    game.save_scenarios(names(2), 3);
    open_list(game);
    game.click(list + "Share_2");
    const std::string code = game.device().clipboard;
    EXPECT_TRUE(code.starts_with("GD1-")) << code;

    const std::string import = "Canvas/Creator_Menu/Ventana/Scenario_Selector/Import";
    game.click(import);
    engine::Json saved = game.saved_scenarios();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[2]["name"], "S1");
    EXPECT_EQ(saved[2]["planets"].size(), 3u);

    // Dropping the last three characters keeps the prefix intact, so the text still looks like a
    // scenario code and must be rejected for its contents.
    game.device().clipboard = code.substr(0, code.size() - 3);
    game.click(import);
    EXPECT_EQ(game.saved_scenarios().size(), 3u);
    bool told = false;
    // The notice is looked up by its words among the scene's objects, since its path is not fixed
    // here. Objects without a Text give null and are passed over, and the reason after the colon
    // may vary.
    for (engine::SceneObject* o : game.scene().objects())
        if (auto* text = o->find<engine::Text>(); text != nullptr && text->text.starts_with("That code cannot be read:"))
            told = true;
    EXPECT_TRUE(told) << "no notice of the damaged code";
}

}  // namespace
