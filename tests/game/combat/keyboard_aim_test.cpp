// Aiming without a pointer in the real battle scene: the keys turn the ship and set its
// strength in steps, fire, and give the very shot the pointer gives for that heading and strength.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/combat/aim_keys.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

game::GO_Bullet_Plasma* newest_shot(Game& game) {
    game::GO_Bullet_Plasma* found = nullptr;
    for (engine::SceneObject* o : game.scene().objects())
        if (auto* s = o->find<game::GO_Bullet_Plasma>()) found = s;
    return found;
}

struct Shot {
    engine::vec3 speed{0.0f};
    engine::vec3 position{0.0f};
    static Shot of(game::GO_Bullet_Plasma& shot) { return {shot.Speed, shot.object().position()}; }
};

// Presses the keys one frame each.
void press(Game& game, const std::vector<std::string>& keys) {
    std::string lines;
    for (std::size_t i = 0; i < keys.size(); ++i) lines += std::to_string(i + 1) + " key " + keys[i] + "\n";
    game.script(lines);
    game.step(static_cast<int>(keys.size()));
}

std::vector<std::string> times(int n, const std::string& key) { return std::vector<std::string>(static_cast<std::size_t>(n), key); }

// The heading the ship's nose points along, degrees from +x towards +z.
float heading_of(engine::SceneObject& ship) {
    const engine::vec3 muzzle = ship.find_child("Shot_Spawn")->position() - ship.position();
    return std::atan2(muzzle.z, muzzle.x) * 180.0f / 3.14159265f;
}

void open_training(Game& game, std::int32_t level = -1) {
    game.save_layouts({{}});
    game.open_battle({.level = level, .custom_scenario = 0});
    game.wait_until_ready(1);
}

TEST(KeyboardAim, KeysTurnAndSetTheStrengthInSteps) {
    struct Case {
        std::vector<std::string> keys;
        float heading;
        float strength;
    };
    const Case cases[] = {
        {times(3, "left"), 3 * game::turn_step, 0.0f},
        {times(2, "d"), -2 * game::turn_step, 0.0f},
        {times(4, "shift+right"), -4 * game::fine_turn_step, 0.0f},
        {times(4, "up"), 0.0f, 4 * game::strength_step},
        {{"w", "w", "s", "shift+up"}, 0.0f, game::strength_step + game::fine_strength_step},
        {times(3, "down"), 0.0f, 0.0f},  // never below nothing
        {times(40, "up"), 0.0f, -1.0f},  // nor above the ship's maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.front() + " x" + std::to_string(c.keys.size()));
        Game game{test::battle_setup()};
        open_training(game);
        press(game, c.keys);
        auto& ship = game.ship(1)->get<game::GO_Spaceship_Playable>();
        EXPECT_NEAR(heading_of(*game.ship(1)), c.heading, 1e-3f);
        const float expected = c.strength < 0.0f ? ship.maxFireStrength : c.strength;
        EXPECT_NEAR(game.fields(ship)["Scale"].get<float>(), expected, 1e-5f);
        EXPECT_TRUE(ship.aimed_by_keys);
        EXPECT_EQ(game.shots_in_flight(), 0u) << "turning does not fire";
    }
}

// The same heading and strength, once by keys and once by the pointer, in a mission, in
// training and in two-player: the shots leave from the same point at the same velocity.
TEST(KeyboardAim, KeyShotIsThePointersShot) {
    for (std::int32_t level : {1, -1, -2}) {
        for (const char* fire : {"space", "return"}) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + fire);
            // One game at a time: the application manager is one for the whole process.
            Shot by_keys;
            float strength = 0.0f;
            {
                Game game{test::battle_setup()};
                open_training(game, level);
                std::vector<std::string> keys = times(5, "right");
                for (const std::string& k : times(10, "up")) keys.push_back(k);
                keys.push_back("shift+left");
                press(game, keys);
                strength = game.fields(game.ship(1)->get<game::GO_Spaceship_Playable>())["Scale"].get<float>();
                press(game, {fire});
                ASSERT_TRUE(newest_shot(game) != nullptr) << "the key fired nothing";
                by_keys = Shot::of(*newest_shot(game));
            }
            Shot by_pointer;
            {
                Game game{test::battle_setup()};
                open_training(game, level);
                game.aim_and_fire(1, -5 * game::turn_step + game::fine_turn_step, strength);
                ASSERT_TRUE(newest_shot(game) != nullptr);
                by_pointer = Shot::of(*newest_shot(game));
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(by_keys.speed[axis], by_pointer.speed[axis], 1e-4f) << "axis " << axis;
                EXPECT_NEAR(by_keys.position[axis], by_pointer.position[axis], 1e-4f) << "axis " << axis;
            }
            EXPECT_GT(glm::length(by_keys.speed), 1.0f);
        }
    }
}

TEST(KeyboardAim, InTwoPlayerTheKeysSteerOnlyThePlayerOnTurn) {
    Game game{test::battle_setup()};
    open_training(game, -2);
    press(game, {"up", "space"});
    ASSERT_EQ(game.gm().Player_Turn, 2);
    const float first = heading_of(*game.ship(1));
    game.step(30);
    press(game, {"left"});
    EXPECT_NEAR(heading_of(*game.ship(1)), first, 1e-4f);
    // Player 2 faces across the field, at 180 degrees; left turns it anticlockwise past it.
    EXPECT_NEAR(heading_of(*game.ship(2)), -180.0f + game::turn_step, 1e-3f);
}

}  // namespace
