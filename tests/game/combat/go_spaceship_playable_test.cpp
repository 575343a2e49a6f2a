// A person's ship driven by the pointer in the real battle scene: heading, strength, gauge,
// reload, double shots and traceless shots.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/text_mesh.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

std::string point(float x, float z) { return std::to_string(x) + " " + std::to_string(z); }

float scale_of(Game& game) {
    return game.fields(game.ship(1)->get<game::GO_Spaceship_Playable>())["Scale"].get<float>();
}

game::GO_Bullet_Plasma* newest_shot(Game& game) {
    game::GO_Bullet_Plasma* found = nullptr;
    for (engine::SceneObject* o : game.scene().objects())
        if (auto* s = o->find<game::GO_Bullet_Plasma>()) found = s;
    return found;
}

/// An empty field in training, ship 1 ready to fire.
void open_empty(Game& game) {
    game.save_layouts({{}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.wait_until_ready(1);
}

TEST(PlayerShip, PointerSetsTheHeadingAndTheModelFacesIt) {
    struct Case {
        float x, z;          // pointer on the field
        float heading;       // expected, degrees
    };
    // The ship stands at (-35, 21).
    const Case cases[] = {{-15, 21, 0}, {-35, 41, 90}, {-35, 1, -90}, {-45, 21, 180}, {-25, 31, 45}, {-45, 11, -135}};
    for (const Case& c : cases) {
        Game game;
        open_empty(game);
        game.script("1 field-down " + point(c.x, c.z) + "\n");
        game.step();
        engine::SceneObject* ship = game.ship(1);
        const engine::vec3 muzzle = ship->find_child("Shot_Spawn")->position() - ship->position();
        const float h = c.heading * 3.14159265f / 180.0f;
        // Euler (90, -90, h): the muzzle, six units out along the nose, lies on heading h.
        EXPECT_NEAR(muzzle.x, 6.0f * std::cos(h), 1e-3f) << c.x << "," << c.z;
        EXPECT_NEAR(muzzle.z, 6.0f * std::sin(h), 1e-3f) << c.x << "," << c.z;
        EXPECT_NEAR(muzzle.y, 0.0f, 1e-3f);
        game.script("1 field-up " + point(c.x, c.z) + "\n");
        game.step();
        // A tap on a new ship fires at strength 0: the shot starts at rest.
        game::GO_Bullet_Plasma* shot = newest_shot(game);
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->Speed, engine::vec3(0.0f));
    }
}

TEST(PlayerShip, DraggingAwayOrBackSetsTheStrengthWithinItsLimits) {
    struct Case {
        float start, end;   // distances from the ship along +x
        float before;       // strength when the drag begins
        float expected;
    };
    const Case cases[] = {
        {10, 19, 0, 2},    // 9 units farther: +2
        {10, 55, 0, 8},    // limited by maxFireStrength
        {19, 10, 3, 1},    // back towards the ship: -2
        {30, 8, 1, 0},     // never below 0
        {12, 12, 2.5f, 2.5f},  // a press without movement keeps the strength
    };
    for (const Case& c : cases) {
        Game game;
        open_empty(game);
        if (c.before > 0) {
            game.script("1 field-down " + point(-25, 21) + "\n2 field-move " + point(-25 + 4.5f * c.before, 21) +
                        "\n3 field-up " + point(-25 + 4.5f * c.before, 21) + "\n");
            game.step(3);
            ASSERT_NEAR(scale_of(game), c.before, 1e-3f);
        }
        game.script("1 field-down " + point(-35 + c.start, 21) + "\n2 field-move " + point(-35 + c.end, 21) + "\n");
        game.step(2);
        EXPECT_NEAR(scale_of(game), c.expected, 1e-3f) << c.start << " -> " << c.end;
        // The gauge grows with the strength and moves out until it reaches -10.7 at strength 4.
        engine::SceneObject* arc = game.ship(1)->find_child("Firing Arc");
        EXPECT_NEAR(arc->local_scale().y, c.expected, 1e-3f);
        EXPECT_NEAR(arc->local_position().y, std::max(-10.7f, -(4.9f + 1.45f * c.expected)), 1e-3f);
        // Release: the shot flies towards the pointer at 5 × strength.
        game.wait_until_ready(1);
        game.script("1 field-up " + point(-35 + c.end, 21) + "\n");
        game.step();
        game::GO_Bullet_Plasma* shot = newest_shot(game);
        ASSERT_NE(shot, nullptr);
        EXPECT_NEAR(shot->Speed.x, 5.0f * c.expected, 1e-3f);
    }
}

TEST(PlayerShip, ReleasesDuringTheReloadAreLostAndAgainstTheComputerTheTurnNeverPasses) {
    Game game;
    open_empty(game);
    game.aim_and_fire(1, 0.0f, 2.0f);
    EXPECT_EQ((*game.gm().Fired_Shots)[0], 1);
    // The reload is 0.6 s: a release 0.2 s later fires nothing.
    game.step(12);
    game.script("1 field-down " + point(-20, 30) + "\n2 field-up " + point(-20, 30) + "\n");
    game.step(2);
    EXPECT_EQ((*game.gm().Fired_Shots)[0], 1);
    // After the reload the ship fires again while the first shot still flies; the aura stays lit.
    game.wait_until_ready(1);
    game.aim_and_fire(1, 10.0f, 2.0f);
    EXPECT_EQ((*game.gm().Fired_Shots)[0], 2);
    EXPECT_EQ(game.gm().Player_Turn, 1);
    game.step();
    EXPECT_TRUE(game.ship(1)->find_child("Aura")->active_self());
    EXPECT_EQ(game.tagged("Bullet_Plasma").size(), 2u);
}

TEST(PlayerShip, DoubleShotsComeInPairsAndUseUpTracelessShots) {
    Game game;
    open_empty(game);
    auto& ship = game.ship(1)->get<game::GO_Spaceship_Playable>();
    ship.Double_Bullet = 3;
    ship.No_Trace = 3;
    std::vector<int> shots_after;
    for (int release = 0; release < 4; ++release) {
        game.wait_until_ready(1);
        game.aim_and_fire(1, 30.0f * static_cast<float>(release) - 45.0f, 3.0f);
        shots_after.push_back((*game.gm().Fired_Shots)[0]);
        if (release == 0) {
            // One release, two shots one unit apart across the nose, same velocity, no traces.
            std::vector<game::GO_Bullet_Plasma*> pair;
            for (engine::SceneObject* o : game.scene().objects())
                if (auto* s = o->find<game::GO_Bullet_Plasma>()) pair.push_back(s);
            ASSERT_EQ(pair.size(), 2u);
            EXPECT_NEAR(glm::length(pair[0]->object().position() - pair[1]->object().position()), 1.0f, 1e-3f);
            EXPECT_EQ(pair[0]->Speed, pair[1]->Speed);
            EXPECT_FALSE(pair[0]->Leave_Trace);
            EXPECT_FALSE(pair[1]->Leave_Trace);
            EXPECT_EQ(ship.No_Trace, 1);
        }
    }
    EXPECT_EQ(shots_after, (std::vector<int>{2, 4, 6, 7}));
    EXPECT_EQ(ship.Double_Bullet, 0);
    EXPECT_EQ(ship.No_Trace, 0);
}

TEST(PlayerShip, TheShipIgnoresThePointerWhilePaused) {
    Game game;
    open_empty(game);
    game.gm().Pause_Game();
    game.script("1 field-down " + point(-10, 21) + "\n2 field-move " + point(5, 21) + "\n3 field-up " + point(5, 21) + "\n");
    game.step(3);
    EXPECT_EQ(scale_of(game), 0.0f);
    EXPECT_EQ((*game.gm().Fired_Shots)[0], 0);
}

}  // namespace

namespace {

std::string readout_text(Game& game) {
    return game.ship(1)->find_child("Aim_Readout")->get<engine::TextMesh>().text;
}

TEST(PlayerShip, WhileAimingTheReadoutGivesStrengthAsPercentOfFullAndTheHeading) {
    Game game;
    open_empty(game);
    EXPECT_EQ(readout_text(game), "");
    // From (-35, 21): pressed 8 units out at 45 degrees, then dragged 18 units further.
    const float c = std::cos(0.785398163f);
    game.script("1 field-down " + point(-35 + 8 * c, 21 + 8 * c) + "\n2 field-move " + point(-35 + 26 * c, 21 + 26 * c) + "\n");
    game.step(2);
    const float share = scale_of(game) / game.ship(1)->get<game::GO_Spaceship_Playable>().maxFireStrength;
    ASSERT_GT(share, 0.3f);
    EXPECT_EQ(readout_text(game), std::to_string(std::lround(share * 100.0f)) + "%  45\u00B0");
    // Beside the ship, on the field.
    const engine::vec3 at = game.ship(1)->find_child("Aim_Readout")->position() - game.ship(1)->position();
    EXPECT_LT(glm::length(engine::vec3(at.x, 0.0f, at.z)), 10.0f);
    // Released, it fires and the readout goes.
    game.script("1 field-up " + point(-35 + 26 * c, 21 + 26 * c) + "\n");
    game.step();
    EXPECT_EQ(readout_text(game), "");
}

TEST(PlayerShip, AMarkShowsWhereTheGaugeEndsAtFullStrength) {
    Game game;
    open_empty(game);
    engine::SceneObject* mark = game.ship(1)->find_child("Aura/Full_Strength");
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->active_in_hierarchy());
    // Aimed at full strength, the gauge's far end lies on the mark.
    const float full = game.ship(1)->get<game::GO_Spaceship_Playable>().maxFireStrength;
    game.script("1 field-down " + point(-27, 21) + "\n2 field-move " + point(20, 21) + "\n");
    game.step(2);
    ASSERT_FLOAT_EQ(scale_of(game), full);
    engine::SceneObject* arc = game.ship(1)->find_child("Firing Arc");
    const float far_end = arc->local_position().y - 0.5f * arc->local_scale().y;
    EXPECT_NEAR(mark->local_position().y, far_end, 1e-4f);
}

}  // namespace
