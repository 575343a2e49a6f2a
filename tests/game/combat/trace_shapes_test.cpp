// Whose trace a dot is shows in its shape, in every mode and whatever colours the players chose:
// player 1 round dots, player 2 rings, the computer diamonds.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

struct ModeTraces {
    const char* name;
    test::BattleMode mode;
    int colour_1;
    int colour_2;
    std::vector<int> people;                        // the players who fire, by number
    std::map<int, std::string> sprite_by_shooter;  // by the shot's Shooting_Player
};

std::string sprite_of(const engine::MeshRenderer* look) {
    if (look == nullptr || look->material == nullptr) return "";
    const engine::TexturePtr sprite = look->material->texture("_MainTex");
    return sprite ? sprite->name : "";
}

std::string sprite_of(const engine::ObjectTemplate& trace) {
    return trace ? sprite_of(trace.root().find<engine::MeshRenderer>()) : "";
}

class TraceShapes : public testing::TestWithParam<ModeTraces> {};

TEST_P(TraceShapes, FollowTheShooterNotTheColour) {
    const ModeTraces& c = GetParam();
    Game game{test::battle_setup()};
    game.data.write("Player_Settings.json", "{\"Ship_1_Settings\":{\"Spaceship_Class\":0,\"Spaceship_Color\":" +
                                                std::to_string(c.colour_1) +
                                                "},\"Ship_2_Settings\":{\"Spaceship_Class\":0,\"Spaceship_Color\":" +
                                                std::to_string(c.colour_2) + "}}");
    game.open_battle(c.mode);
    ASSERT_EQ(game.ship(1)->get<game::GO_Spaceship_Playable>().Color_Number, c.colour_1);
    constexpr float heading = 70.0f;
    for (int player : c.people) {
        game.wait_until_ready(player);
        game.aim_and_fire(player, player == 1 ? heading : 180.0f - heading, 1.5f);
    }

    std::map<int, std::string> seen;
    game.run_until(
        [&] {
            for (engine::SceneObject* shot : game.tagged("Bullet_Plasma"))
                if (const auto* plasma = shot->find<game::GO_Bullet_Plasma>())
                    seen[plasma->Shooting_Player] = sprite_of(plasma->Bullet_Trace);
            return seen.size() >= c.sprite_by_shooter.size() && !game.tagged("Trace").empty();
        },
        900);
    EXPECT_EQ(seen, c.sprite_by_shooter);
    std::set<std::string> expected;
    for (const auto& [shooter, sprite] : c.sprite_by_shooter) expected.insert(sprite);
    for (engine::SceneObject* dot : game.tagged("Trace")) EXPECT_TRUE(expected.contains(sprite_of(dot->find<engine::MeshRenderer>())));
}

// Colour 4 is the computer's own ember: a player who flies it still leaves round dots or rings. The
// first mission's computer is a target that never fires.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, TraceShapes,
    testing::Values(
        ModeTraces{"Training", {.level = -1, .ai_level = 1}, 4, 0, {1}, {{1, "Trace_Dot"}, {2, "Trace_Diamond"}}},
        ModeTraces{"TrainingAimed", {.level = -1, .ai_level = 2}, 2, 0, {1}, {{1, "Trace_Dot"}, {2, "Trace_Diamond"}}},
        ModeTraces{"Mission", {.level = 1}, 4, 0, {1}, {{1, "Trace_Dot"}}},
        ModeTraces{"TwoPlayers", {.level = -2}, 4, 4, {1, 2}, {{1, "Trace_Dot"}, {2, "Trace_Ring"}}},
        ModeTraces{"TwoPlayersOtherColours", {.level = -2}, 2, 1, {1, 2}, {{1, "Trace_Dot"}, {2, "Trace_Ring"}}}),
    [](const testing::TestParamInfo<ModeTraces>& p) { return std::string(p.param.name); });

}  // namespace
