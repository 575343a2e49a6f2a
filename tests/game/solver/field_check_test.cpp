// The creator's "Check": the winning share of the field being edited, a faint ghost of one
// winning flight that stays until the next check, and a warning when nothing wins.
#include <gtest/gtest.h>

#include "game/solver/field_check.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

constexpr const char* check_button = "GUI Objects/Check";
constexpr const char* result_text = "GUI Objects/Check_Result";

void open_creator(Game& game, const std::vector<engine::vec3>& planets) {
    game.save_layouts({planets});
    game.open_battle({.level = -3, .custom_scenario = 0, .scene = "Level - Creator"});
}

game::FieldCheck& field_check(Game& game) {
    return game.scene().find_by_name("Field_Check")->get<game::FieldCheck>();
}

TEST(FieldCheck, ShowsTheWinningShareAndAGhostOfOneWinningFlight) {
    Game game;
    open_creator(game, {{0.0f, 44.0f, 0.1f}});
    EXPECT_EQ(game.text_at(result_text), "");
    game.script(std::string("1 click ") + check_button);
    game.step(2);
    EXPECT_GT(field_check(game).Winning_Share, 0.02f);
    EXPECT_TRUE(game.text_at(result_text).starts_with("Winning shots: ")) << game.text_at(result_text);
    const std::size_t ghosts = game.tagged(game::FieldCheck::ghost_tag).size();
    EXPECT_GT(ghosts, 5u);
    // It is not a shot's trace: it outlasts one, and a second check replaces it.
    game.step(300);
    EXPECT_EQ(game.tagged(game::FieldCheck::ghost_tag).size(), ghosts);
    game.script(std::string("1 click ") + check_button);
    game.step(2);
    EXPECT_EQ(game.tagged(game::FieldCheck::ghost_tag).size(), ghosts);
}

TEST(FieldCheck, WarnsWhenNothingWins) {
    Game game;
    // A planet over the computer's ship: every shot that gets there meets the planet first.
    open_creator(game, {{35.0f, 21.0f, 0.5f}});
    game.script(std::string("1 click ") + check_button);
    game.step(2);
    EXPECT_EQ(field_check(game).Winning_Share, 0.0f);
    EXPECT_EQ(game.text_at(result_text), "No shot wins on this field: move or resize a planet");
    EXPECT_TRUE(game.tagged(game::FieldCheck::ghost_tag).empty());
}

}  // namespace
