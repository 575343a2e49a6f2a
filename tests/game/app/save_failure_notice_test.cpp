#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

#include "engine/storage/storage_faults.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/ui/localization_manager.hpp"
#include "support/battle_game.hpp"

namespace {

// A full disk during a battle: the player is told once, the game goes on, and nothing is lost.
TEST(SaveFailure, ThePlayerIsToldOnceAndTheGameGoesOn) {
    test::BattleGame game;
    game.open(test::BattleMode{5});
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

}  // namespace
