// The Replays screen, from the main menu, over the replays in the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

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

}  // namespace
