// The menus from the keyboard and a controller, driven as the headless script types: the focus
// moves between the buttons of the panel in front and presses the one it is on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/menu_scene.hpp"
#include "engine/widgets/key_focus.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

std::string path_of(const engine::SceneObject* object) {
    std::string path;
    for (const engine::SceneObject* o = object; o != nullptr; o = o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

template <class Game>
std::string focused_path(Game& game) {
    return path_of(game.scene().widgets().focused(game.scene()));
}

template <class Game>
void press(Game& game, const std::string& keys) {
    std::string lines;
    for (std::size_t at = 0; at < keys.size();) {
        std::size_t end = keys.find(' ', at);
        if (end == std::string::npos) end = keys.size();
        lines += "1 key " + keys.substr(at, end - at) + "\n";
        at = end + 1;
    }
    game.script(lines);
    game.step(2);
}

// Tabs until the focus is on `path`, at most once round every widget that can take it.
bool tab_to(Game& game, const std::string& path) {
    const std::size_t round = engine::KeyFocus::candidates(game.scene(), game.scene().widgets()).size();
    for (std::size_t i = 0; i <= round; ++i) {
        if (focused_path(game) == path) return true;
        press(game, "tab");
    }
    return focused_path(game) == path;
}

struct KeyOpened {
    const char* name;
    const char* opener;
    const char* panel;
};

class KeysInMenus : public testing::TestWithParam<KeyOpened> {};

TEST_P(KeysInMenus, OpenAPanelAndKeepTheFocusInIt) {
    const KeyOpened& p = GetParam();
    Game game{test::menu_setup()};
    game.open_main_menu();
    ASSERT_TRUE(tab_to(game, p.opener));
    press(game, "return");
    ASSERT_TRUE(game.shown(p.panel));
    // The opener is now behind the panel: the focus went on into the panel, and every widget it
    // reaches from there is the panel's.
    const std::size_t round = engine::KeyFocus::candidates(game.scene(), game.scene().widgets()).size();
    ASSERT_GT(round, 0u);
    for (std::size_t i = 0; i <= round; ++i) {
        EXPECT_EQ(focused_path(game).rfind(std::string(p.panel) + "/", 0), 0u) << focused_path(game);
        press(game, i % 2 == 0 ? "tab" : "down");
    }
    press(game, "escape");
    EXPECT_FALSE(game.shown(p.panel));
    EXPECT_EQ(focused_path(game).rfind("Canvas/Main/", 0), 0u) << focused_path(game);
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, KeysInMenus,
    testing::Values(KeyOpened{"Missions", "Canvas/Main/Buttons/Missions", "Canvas/Missions_Menu"},
                    KeyOpened{"Training", "Canvas/Main/Buttons/Training", "Canvas/Training_Menu"},
                    KeyOpened{"TwoPlayers", "Canvas/Main/Buttons/Two_Players", "Canvas/Two_Players_Menu"},
                    KeyOpened{"Creator", "Canvas/Main/Buttons/Creator", "Canvas/Creator_Menu"}),
    [](const testing::TestParamInfo<KeyOpened>& p) { return std::string(p.param.name); });

TEST(KeyFocus, ShowsOnlyOnceAKeyIsUsedAndHidesOnAPointerPress) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    EXPECT_EQ(game.scene().widgets().focused(game.scene()), nullptr);
    press(game, "return");  // a first key shows the focus and presses nothing
    EXPECT_NE(game.scene().widgets().focused(game.scene()), nullptr);
    EXPECT_TRUE(game.clicks().empty());
    game.click("Canvas/Main/Buttons/Training");
    game.click("Canvas/Training_Menu/Ventana/Back");
    EXPECT_EQ(game.scene().widgets().focused(game.scene()), nullptr) << focused_path(game);
}

TEST(KeyFocus, ArrowsMoveByPlaceAndTabsGoRoundBothWays) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    ASSERT_TRUE(tab_to(game, "Canvas/Main/Buttons/Training"));
    press(game, "down");
    EXPECT_EQ(focused_path(game), "Canvas/Main/Buttons/Two_Players");
    press(game, "up up");  // one step a frame, however many presses it holds
    EXPECT_EQ(focused_path(game), "Canvas/Main/Buttons/Training");
    press(game, "tab");
    const std::string after_tab = focused_path(game);
    press(game, "shift+tab");
    EXPECT_EQ(focused_path(game), "Canvas/Main/Buttons/Training");
    // A keyboard's Shift+Tab also reports the plain Tab after it: still one step back.
    game.script("1 key tab\n");
    game.step(2);
    EXPECT_EQ(focused_path(game), after_tab);
    game.script("1 key shift+tab\n1 key tab\n");
    game.step(2);
    EXPECT_EQ(focused_path(game), "Canvas/Main/Buttons/Training");
}

TEST(KeyFocus, ControllerSouthButtonPressesTheFocusedButtonNotTheOneUnderItsPointer) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    ASSERT_TRUE(tab_to(game, "Canvas/Main/Buttons/Missions"));
    // The controller's south button is a pointer press where its pointer is, and a key.
    const engine::ScreenRect other = game.scene().widgets().screen_rect(
        *game.scene().find_path("Canvas/Main/Buttons/Creator"), game.services().screen);
    const std::string at = std::to_string(other.center().x) + " " + std::to_string(other.center().y);
    game.script("1 key pad-south\n1 down " + at + "\n2 up " + at + "\n");
    game.step(3);
    EXPECT_TRUE(game.shown("Canvas/Missions_Menu"));
    EXPECT_FALSE(game.shown("Canvas/Creator_Menu"));
    EXPECT_EQ(game.clicks(), std::vector<std::string>{"Missions"});
}

TEST(KeyFocus, LeavesTheBattleFieldsKeysToTheGameAndWorksOnThePausePanel) {
    Game game{test::battle_setup()};
    game.open_battle({.level = -1});
    game.step(5);
    game.script("1 key tab\n1 key left\n1 key return\n");
    game.step();
    EXPECT_EQ(game.scene().widgets().focused(game.scene()), nullptr) << "the pause button is the pointer's";
    EXPECT_EQ(game.services().input.keys_pressed().size(), 3u) << "the keys stay the game's";

    press(game, "escape");
    const std::string buttons = "Canvas/End_Game_Menu/Ventana/Buttons/";
    ASSERT_TRUE(game.scene().find_path(buttons + "Button_1")->active_in_hierarchy());
    press(game, "down");
    EXPECT_EQ(focused_path(game), buttons + "Button_1");
    press(game, "return");
    EXPECT_FALSE(game.scene().find_path("Canvas/End_Game_Menu")->active_self()) << "Resume closed the pause panel";
}

}  // namespace
