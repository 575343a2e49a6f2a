// Escape as the way back, typed as the headless script types it: one level per press, by the
// panel's own Back button.
#include <gtest/gtest.h>

#include "content/menu_scene.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Script text only queues the key; the steps have to run before the caller can see its effect.
void press_escape(Game& game) {
    game.script("1 key escape\n");
    game.step(2);
}

struct OpenPanel {
    // Becomes the suffix of the test's name, so it must be unique in the list and made of letters,
    // digits or underscores.
    const char* name;
    const char* opener;
    const char* panel;
    // Clicks the game is expected to report, in order: the opener, then the button Escape pressed.
    // These are reported labels, not object names: Two_Players reports "Two_players", and the
    // colour picker is closed by the same label that opened it.
    std::vector<std::string> reported;
};

class EscapeInMenus : public testing::TestWithParam<OpenPanel> {};

TEST_P(EscapeInMenus, ClosesTheOpenPanelThroughItsBackButton) {
    const OpenPanel& p = GetParam();
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click(p.opener);
    ASSERT_TRUE(game.shown(p.panel));
    press_escape(game);
    EXPECT_FALSE(game.shown(p.panel));
    EXPECT_TRUE(game.shown("Canvas/Main/Buttons/Missions"));
    EXPECT_EQ(game.scene().active_name(), content::menu_scene_name);
    // The second entry is the proof that Escape went through the panel's button; a panel that was
    // merely hidden would leave the opener's click alone in the list.
    EXPECT_EQ(game.clicks(), p.reported);
    // Back on the main screen a second Escape has nothing to close and leaves nothing.
    press_escape(game);
    EXPECT_EQ(game.scene().active_name(), content::menu_scene_name);
    EXPECT_TRUE(game.shown("Canvas/Main/Buttons/Missions"));
    EXPECT_FALSE(game.device().quit_requested());
    // The list is unchanged, so the second Escape pressed no button.
    EXPECT_EQ(game.clicks(), p.reported);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, EscapeInMenus,
    testing::Values(OpenPanel{"Missions", "Canvas/Main/Buttons/Missions", "Canvas/Missions_Menu", {"Missions", "Back"}},
                    OpenPanel{"Training", "Canvas/Main/Buttons/Training", "Canvas/Training_Menu", {"Training", "Back"}},
                    OpenPanel{"TwoPlayers", "Canvas/Main/Buttons/Two_Players", "Canvas/Two_Players_Menu",
                              {"Two_players", "Back"}},
                    OpenPanel{"Scenarios", "Canvas/Main/Buttons/Creator", "Canvas/Creator_Menu", {"Creator", "Back"}},
                    OpenPanel{"ColourPicker", "Canvas/Main/Color", "Canvas/Main/Color_Picker", {"Colour picker", "Colour picker"}}),
    [](const testing::TestParamInfo<OpenPanel>& p) { return std::string(p.param.name); });

TEST(EscapeInCreator, IsBackToTheScenarioList) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Creator");
    game.click("Canvas/Creator_Menu/Ventana/New_Scenario");
    // The click asks for another scene, and a step is run before the active scene is checked; the
    // way back below gets an extra step too.
    game.step();
    ASSERT_EQ(game.scene().active_name(), "Level - Creator");
    press_escape(game);
    game.step();
    EXPECT_EQ(game.scene().active_name(), content::menu_scene_name);
    // The menu scene comes back with the scenario list open, not at its main screen.
    EXPECT_TRUE(game.shown("Canvas/Creator_Menu"));
    EXPECT_EQ(game.clicks(), (std::vector<std::string>{"Creator", "New scenario", "Back"}));
}

}  // namespace
