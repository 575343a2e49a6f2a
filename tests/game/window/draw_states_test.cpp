// What the player does after the first frame (aims, fires, sees the shot burst, pauses, opens
// the menu's panels) draws in no state of the driver's that the first frame and its rehearsal
// did not already meet: each new one makes a software driver build shader code at the draw,
// and the frame that shows it stalls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_state_log.hpp"
#include "engine/scene/scene.hpp"
#include "game_window.hpp"

namespace {

using window_test::DrawStateLog;
using window_test::GameWindow;

TEST(DrawStates, NoneIsFirstMetAfterTheFirstFrame) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        const char* script;
        const char* shown;  // an object that must have been shown, to know the run got that far
    };
    const Case cases[] = {
        {"a battle: the player aims, fires, the shot bursts, the player pauses",
         {"--seed", "7", "--scene", "Level - Generic", "--level", "-2"},
         "60 field-down -27 21\n61 field-move 9 21\n62 field-up 9 21\n140 key escape\n150 quit\n", "End_Game_Menu"},
        {"the main menu: each panel opened and closed",
         {"--seed", "7"},
         "40 click Canvas/Main/Buttons/Missions\n70 key escape\n90 click Canvas/Main/Buttons/Two_Players\n"
         "120 key escape\n140 click Canvas/Main/Color\n170 key escape\n190 click Canvas/Main/Settings\n220 quit\n",
         "Settings_Menu"},
    };
    for (const Case& c : cases) {
        GameWindow window;
        DrawStateLog log;
        ASSERT_TRUE(log.watching()) << "the GL library's draw calls were not found";
        ASSERT_TRUE(window.run(1280, 720, c.arguments, c.script)) << c.what;
        EXPECT_GT(log.frames(), 2) << c.what;
        engine::SceneObject* shown = window.scene().find_by_name(c.shown);
        EXPECT_TRUE(shown != nullptr && shown->active_self()) << c.what << ": " << c.shown << " is up at the end";
        for (const std::string& late : log.met_after_the_first_frame()) ADD_FAILURE() << c.what << ": " << late;
    }
}

}  // namespace
