// The Replays screen, from the main menu, over the replays in the data folder, and the bar of
// the replay watched from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/runtime/services.hpp"
#include "engine/widgets/widgets.hpp"
#include "support/game.hpp"
#include "support/file_text.hpp"

namespace {

// Each row counts its shots in words that agree with the number.
TEST(ReplayList, RowsCountTheShotsOfEachReplay) {
    const struct {
        const char* language;
        std::set<std::string> shots;
    } cases[] = {
        {"en", {"1 shot", "9 shots"}},
        {"es", {"1 disparo", "9 disparos"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        test::Game game{test::menu_setup(c.language)};
        std::filesystem::create_directory(game.data.file("Replays"));
        for (const char* name : {"mission.replay", "training5_dark.replay"})
            game.data.write("Replays/" + std::string(name), test::file_text(std::string(GD_REPLAY_DATA) + "/" + name));
        game.open_main_menu();
        game.click("Canvas/Main/Buttons/Replays");
        game.step();
        std::set<std::string> shown;
        for (const engine::SceneObject* object : game.scene().objects())
            if (const auto* text = object->find<engine::Text>(); text != nullptr && object->name() == "Shots" &&
                                                                 object->active_in_hierarchy())
                shown.insert(text->text);
        EXPECT_EQ(shown, c.shots);
    }
}

// The way the replay plays (its speed, or paused) is told by an underline and a bold face as
// well as by colour.
TEST(ReplayBar, TheChosenWayOfPlayingIsMarkedByMoreThanColour) {
    test::Game game{test::menu_setup()};
    std::filesystem::create_directory(game.data.file("Replays"));
    game.data.write("Replays/mission.replay", test::file_text(std::string(GD_REPLAY_DATA) + "/mission.replay"));
    game.open_main_menu();
    game.click("Canvas/Main/Buttons/Replays");
    game.click("Canvas/Ventana/Row_1/Watch");
    game.run_until([&] { return game.shown("Canvas/Replay_Bar"); }, 120);
    ASSERT_TRUE(game.shown("Canvas/Replay_Bar")) << "the replay plays";
    const struct {
        const char* key;
        const char* chosen;
    } steps[] = {{nullptr, "Speed_1"}, {"4", "Speed_4"}, {"2", "Speed_2"}, {"space", "Pause"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.chosen);
        if (step.key != nullptr) {
            // The bar's keys are read where the driver asks how many frames the tick runs.
            engine::Input& input = game.services().input;
            input.begin_frame();
            input.press_key(step.key);
            ASSERT_TRUE(game.services().frame_tap);
            game.services().frame_tap->frames_this_tick(input);
        }
        for (const char* control : {"Speed_1", "Speed_2", "Speed_4", "Pause"}) {
            const std::string at = std::string("Canvas/Replay_Bar/") + control;
            const bool chosen = std::string(control) == step.chosen;
            EXPECT_EQ(game.shown(at + "/Chosen"), chosen) << control << " underlined";
            EXPECT_EQ(game.scene().find_path(at + "/Label")->get<engine::Text>().bold, chosen) << control << " bold";
        }
    }
}

}  // namespace
