#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "engine/storage/storage_faults.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/layout/scenario_file.hpp"
#include "game/ui/localization_manager.hpp"
#include "support/game.hpp"

namespace {

// A full disk during a battle: the player is told once, the game goes on, and nothing is lost.
TEST(SaveFailure, ThePlayerIsToldOnceAndTheGameGoesOn) {
    test::Game game;
    game.open_battle(test::BattleMode{5});
    game.app().Store_Achivements();  // a good file to keep
    const std::string achievements = game.data.file("Player_Achivements.json");
    auto faults = std::make_shared<engine::StorageFaults>();
    faults->fail(engine::StorageStep::write, ENOSPC);
    game.services().storage.set_faults(faults);

    game.app().Achivements.Level_Reached = 9;
    game.app().Store_Achivements();
    engine::SceneObject* notice = game.scene().find_path("Notice", engine::Search::all);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->active_in_hierarchy());
    EXPECT_EQ(notice->get<engine::Text>().text, game::LocalizationManager::text("Progress_Not_Saved"));
    EXPECT_NE(notice->get<engine::Text>().text, game::LocalizationManager::missing_text);

    game.step(60 * 6);
    EXPECT_FALSE(notice->active_in_hierarchy()) << "the message goes away by itself";
    game.app().Store_Achivements();
    EXPECT_FALSE(notice->active_in_hierarchy()) << "told once per run; later failures are only logged";
    EXPECT_EQ(game.scene().active_name(), "Level - Generic");
    game.step(10);  // the battle goes on

    game.services().storage.set_faults(nullptr);
    engine::Result<std::string> kept = game.services().storage.read_text(achievements);
    ASSERT_TRUE(kept.ok());
    EXPECT_EQ(*kept, R"({"Level_Reached":1,"Maximum_Level_Possible":21})");
}

engine::SceneObject* shown_notice(engine::Scene& scene) {
    engine::SceneObject* notice = scene.find_path("Notice", engine::Search::all);
    return notice != nullptr && notice->active_in_hierarchy() ? notice : nullptr;
}

// Each file that fails is told, once per scene; a failure in the frame that closes the scene
// (the creator's save as it goes back) is told on the scene that follows.
TEST(SaveFailure, EveryFailedFileIsToldOncePerSceneAndOnTheNextWhenThisOneCloses) {
    test::Game game;
    game.open_battle(test::BattleMode{5});
    auto faults = std::make_shared<engine::StorageFaults>();
    faults->fail(engine::StorageStep::write, ENOSPC);
    game.services().storage.set_faults(faults);

    game.scene().load("Menu - Main");
    game.app().Store_Achivements();
    EXPECT_EQ(shown_notice(game.scene()), nullptr) << "not on the scene that is closing";
    game.step(3);
    ASSERT_EQ(game.scene().active_name(), "Menu - Main");
    engine::SceneObject* notice = shown_notice(game.scene());
    ASSERT_NE(notice, nullptr) << "told on the scene that follows";
    EXPECT_EQ(notice->get<engine::Text>().text, game::LocalizationManager::text("Progress_Not_Saved"));

    game.step(60 * 6);
    game.app().Store_Achivements();
    EXPECT_NE(shown_notice(game.scene()), nullptr) << "a new scene: told again";
    game.step(60 * 6);
    game.app().Store_Achivements();
    EXPECT_EQ(shown_notice(game.scene()), nullptr) << "the same file, the same scene: told already";
    game.app().report_save_failure(game::ScenarioFile::file_name);
    EXPECT_NE(shown_notice(game.scene()), nullptr) << "another file is told";
}

// A data folder the game cannot save to, or one another copy of the game holds: told once, at
// start-up, and the game plays.
TEST(SaveFailure, PlayingWithoutSavingIsToldOnceAtStart) {
    for (bool another_copy : {false, true}) {
        SCOPED_TRACE(another_copy);
        test::Game game{test::menu_setup()};
        engine::Storage first(game.data.path());
        if (another_copy) {
            ASSERT_TRUE(first.lock_folder());
            ASSERT_FALSE(game.services().storage.lock_folder());
        }
        game.services().storage.stop_writing("cannot be used");
        game.open_main_menu();
        engine::SceneObject* notice = shown_notice(game.scene());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->get<engine::Text>().text,
                  game::LocalizationManager::text(another_copy ? "Already_Running" : "Progress_Not_Saved"));
        EXPECT_NE(notice->get<engine::Text>().text, game::LocalizationManager::missing_text);
        game.step(60 * 6);
        game.app().Store_Achivements();
        EXPECT_EQ(shown_notice(game.scene()), nullptr) << "told once";
        game.scene().quit();
        EXPECT_FALSE(std::filesystem::exists(game.data.file("Player_Achivements.json")));
    }
}

}  // namespace
