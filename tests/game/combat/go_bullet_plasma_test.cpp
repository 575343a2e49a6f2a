// The plasma shot in the real battle scene: the gravity step in 32-bit floats frame by frame,
// the trace dots, and what each kind of contact does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/physics/rigid_body.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/layout/go_obstacle_planet.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

game::GO_Bullet_Plasma* only_shot(Game& game) {
    game::GO_Bullet_Plasma* found = nullptr;
    int count = 0;
    for (engine::SceneObject* o : game.scene().objects())
        if (auto* shot = o->find<game::GO_Bullet_Plasma>(); shot != nullptr && !o->doomed()) {
            found = shot;
            ++count;
        }
    return count == 1 ? found : nullptr;
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PlasmaShot, GravityStepFollowsTheFormulaExactlyIn32BitFloatsEveryFrame) {
    Game game;
    // Two planets of different sizes, on both sides of the line of fire.
    game.save_layouts({{{-5, 34, 0.35f}, {12, 9, 0.2f}}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.wait_until_ready(1);
    game.aim_and_fire(1, 5.0f, 3.0f);
    game::GO_Bullet_Plasma* shot = only_shot(game);
    ASSERT_NE(shot, nullptr);
    engine::Json start = game.fields(*shot);
    engine::vec3 expected(start["Speed"][0].get<float>(), start["Speed"][1].get<float>(), start["Speed"][2].get<float>());

    int frames = 0;
    for (; frames < 200 && only_shot(game) == shot; ++frames) {
        // The reference, written out from the rule: every planet in the order the tag search
        // gives them, D = planet − shot, increment ((n × Gp) × Gs) ÷ |D|², in floats.
        const engine::vec3 here = shot->object().position();
        for (engine::SceneObject* planet : game.tagged("Obstacle_Planet")) {
            const float gp = planet->get<game::GO_Obstacle_Planet>().Gravity;
            const engine::vec3 d = planet->position() - here;
            const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            const engine::vec3 n = d / length;
            const float m2 = length * length;
            expected.x = expected.x + ((n.x * gp) * 250.0f) / m2;
            expected.y = expected.y + ((n.y * gp) * 250.0f) / m2;
            expected.z = expected.z + ((n.z * gp) * 250.0f) / m2;
        }
        game.step();
        if (only_shot(game) != shot || shot->object().doomed()) break;
        const engine::Json now = game.fields(*shot);
        ASSERT_TRUE(same_bits(now["Speed"][0].get<float>(), expected.x)) << "frame " << frames;
        ASSERT_TRUE(same_bits(now["Speed"][1].get<float>(), expected.y)) << "frame " << frames;
        ASSERT_TRUE(same_bits(now["Speed"][2].get<float>(), expected.z)) << "frame " << frames;
        // The body flies at the speed of this frame, not scaled by anything else.
        const engine::vec3 moved = shot->object().position() - here;
        EXPECT_NEAR(moved.x, expected.x * engine::frame_time, 1e-4f);
        EXPECT_NEAR(moved.z, expected.z * engine::frame_time, 1e-4f);
    }
    EXPECT_GT(frames, 60) << "the shot should fly for over a second";
}

TEST(PlasmaShot, FliesWithTheBodyItHasNowAfterItsBodyIsReplaced) {
    Game game;
    game.save_layouts({{{-5, 34, 0.35f}}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.wait_until_ready(1);
    game.aim_and_fire(1, 5.0f, 3.0f);
    game::GO_Bullet_Plasma* shot = only_shot(game);
    ASSERT_NE(shot, nullptr);
    game.step();
    engine::SceneObject& object = shot->object();
    object.remove(object.get<engine::RigidBody>());
    // The old body is freed at the end of this frame; the shot must not write to it again.
    game.step();
    game.step();
    ASSERT_EQ(object.find<engine::RigidBody>(), nullptr);
    auto& fresh = object.add<engine::RigidBody>();
    game.step();
    ASSERT_EQ(only_shot(game), shot);
    EXPECT_EQ(fresh.velocity, shot->Speed);
    EXPECT_NE(fresh.velocity, engine::vec3(0.0f));
}

TEST(PlasmaShot, PullFallsWithTheSquareOfTheDistance) {
    // A shot at rest at distance d from one planet gains Gp × 250 ÷ d² of speed in one frame;
    // at twice the distance a quarter of that.
    float gained[2] = {};
    for (const float d : {10.0f, 20.0f}) {
        Game game;
        game.save_layouts({{{0, 21, 0.3f}}});
        game.open_battle({.level = -1, .custom_scenario = 0});
        auto& catalogue = game.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>();
        engine::SceneObject& probe =
            game.scene().instantiate(catalogue.Bullet_Classes[0].Bullets[0].Game_Model, {-d, 0, 21}, engine::vec3(0.0f));
        auto& shot = probe.add<game::GO_Bullet_Plasma>();
        game.step();
        const float gp = game.tagged("Obstacle_Planet").front()->get<game::GO_Obstacle_Planet>().Gravity;
        EXPECT_NEAR(shot.Speed.x, gp * 250.0f / (d * d), 1e-6f) << "distance " << d;
        EXPECT_NEAR(shot.Speed.z, 0.0f, 1e-6f);
        gained[d > 15.0f ? 1 : 0] = shot.Speed.x;
    }
    EXPECT_NEAR(gained[0] / gained[1], 4.0f, 1e-4f);
}

TEST(PlasmaShot, TraceDotsFallInFramesOneSixElevenOfTheFlight) {
    struct Case {
        bool leave_trace;
        std::vector<int> dot_frames;
    };
    for (const Case& c : {Case{true, {1, 6, 11, 16, 21}}, Case{false, {}}}) {
        Game game;
        game.save_layouts({{}});
        game.open_battle({.level = -1, .custom_scenario = 0});
        if (!c.leave_trace) game.ship(1)->get<game::GO_Spaceship_Playable>().No_Trace = 1;
        game.wait_until_ready(1);
        game.aim_and_fire(1, 60.0f, 1.0f);
        std::vector<int> dots;
        std::size_t before = 0;
        for (int flight_frame = 1; flight_frame <= 24; ++flight_frame) {
            game.step();
            const std::size_t now = game.tagged("Trace").size();
            if (now > before) dots.push_back(flight_frame);
            before = now;
        }
        EXPECT_EQ(dots, c.dot_frames) << "leave trace " << c.leave_trace;
        game::GO_Bullet_Plasma* shot = only_shot(game);
        ASSERT_NE(shot, nullptr);
        // The counter runs in both cases: 24 frames from 0 with dots at 1, 6, …, 21 is −1.
        EXPECT_EQ(game.fields(*shot)["Next_Trace_Spawn_Time"].get<float>(), c.leave_trace ? -1.0f : 24.0f);
    }
}

/// Places a power-up of the catalogue at a point of the field, as the spawner would.
engine::SceneObject& place_power_up(Game& game, const std::string& name, engine::vec3 at) {
    auto& catalogue = game.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>();
    for (const game::PowerUpType& type : catalogue.Power_Up_Types)
        if (type.Game_Model.root().name == name) return game.scene().instantiate(type.Game_Model, at, engine::vec3(0.0f));
    ADD_FAILURE() << "no power-up named " << name;
    return game.scene().create("missing");
}

TEST(PlasmaShot, PowerUpsGiveTheirBonusToTheRightShip) {
    struct Case {
        int shooter;
        std::string power_up;
        int lives_1, lives_2, double_1, double_2, no_trace_1, no_trace_2;
    };
    const Case cases[] = {
        {1, "health", 4, 3, 0, 0, 0, 0},  {2, "health", 3, 4, 0, 0, 0, 0},  {1, "Bullet", 3, 3, 3, 0, 0, 0},
        {2, "Bullet", 3, 3, 0, 3, 0, 0},  {1, "NoTrace", 3, 3, 0, 0, 0, 3}, {2, "NoTrace", 3, 3, 0, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.shooter) + " " + c.power_up);
        Game game;
        game.sweep_power_ups = false;
        game.save_layouts({{}});
        game.open_battle({.level = -2, .custom_scenario = 0});
        game.step();
        if (c.shooter == 2) game.gm().Player_Turn = 2;
        engine::Ref<engine::SceneObject> power_up = place_power_up(game, c.power_up, {c.shooter == 1 ? -10.0f : 10.0f, 0, 21});
        game.wait_until_ready(c.shooter);
        game.aim_and_fire(c.shooter, c.shooter == 1 ? 0.0f : 180.0f, 8.0f);
        game.run_until([&] { return !power_up; }, 120);
        EXPECT_FALSE(power_up) << "the power-up stays on the field";
        game.step();
        EXPECT_TRUE(game.tagged("Bullet_Plasma").empty()) << "the shot goes with the power-up";
        EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{c.lives_1, c.lives_2}));
        auto& ship_1 = game.ship(1)->get<game::GO_Spaceship_Playable>();
        auto& ship_2 = game.ship(2)->get<game::GO_Spaceship_Playable>();
        EXPECT_EQ(ship_1.Double_Bullet, c.double_1);
        EXPECT_EQ(ship_2.Double_Bullet, c.double_2);
        EXPECT_EQ(ship_1.No_Trace, c.no_trace_1);
        EXPECT_EQ(ship_2.No_Trace, c.no_trace_2);
        // A fourth life shows as a fourth icon.
        EXPECT_EQ(game.scene().find_by_name("Lives_Counter_1")->children().size(), static_cast<std::size_t>(c.lives_1));
        EXPECT_EQ(game.scene().find_by_name("Lives_Counter_2")->children().size(), static_cast<std::size_t>(c.lives_2));
        // A message in the taker's colour says what it gave; the shots still owed show by the lives.
        engine::SceneObject* notice = game.scene().find_by_name("Notice");
        ASSERT_NE(notice, nullptr);
        const std::string said = notice->get<engine::Text>().text;
        EXPECT_EQ(said, std::string(c.power_up) == "health" ? "Extra life"
                        : std::string(c.power_up) == "Bullet" ? "Double shot \u00D7 3" : "No trace for the opponent \u00D7 3");
        // The taker's life icons wear the taker's colour.
        const std::string row = "Lives_Counter_" + std::to_string(c.shooter);
        EXPECT_EQ(notice->get<engine::Text>().color, game.scene().find_by_name(row)->children().front()->get<engine::Image>().color);
        game.step();
        for (int player = 1; player <= 2; ++player) {
            const int doubles = player == 1 ? c.double_1 : c.double_2;
            const int traceless = player == 1 ? c.no_trace_1 : c.no_trace_2;
            std::string expected = doubles > 0 ? "Double \u00D7" + std::to_string(doubles) : "";
            if (traceless > 0) expected += "No trace \u00D7" + std::to_string(traceless);
            EXPECT_EQ(game.text_at("Canvas/Owed_Shots_" + std::to_string(player)), expected) << "player " << player;
        }
    }
}

TEST(PlasmaShot, ShotsThatMeetDestroyEachOtherWithThePlanetSound) {
    Game game;
    game.sweep_power_ups = true;
    game.save_layouts({{}});
    game.open_battle({.level = -2, .custom_scenario = 0});
    game.wait_until_ready(1);
    game.aim_and_fire(1, 0.0f, 4.0f);
    game.wait_until_ready(2);
    game.aim_and_fire(2, 180.0f, 4.0f);
    game.run_until([&] { return game.shots_in_flight() == 0; }, 300);
    EXPECT_TRUE(game.tagged("Bullet_Plasma").empty());
    EXPECT_NE(game.ship(1), nullptr);
    EXPECT_NE(game.ship(2), nullptr);
    EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 3}));
    EXPECT_NE(game.scene().find_by_name("Explosion"), nullptr);
}

TEST(PlasmaShot, AShotOnAPlanetExplodesAndThePlanetStays) {
    Game game;
    game.save_layouts({{{0, 21, 0.3f}}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.step();
    engine::SceneObject* planet = game.tagged("Obstacle_Planet").front();
    game.wait_until_ready(1);
    game.aim_and_fire(1, 0.0f, 6.0f);
    game.run_until([&] { return game.scene().find_by_name("Explosion") != nullptr; }, 300);
    engine::SceneObject* explosion = game.scene().find_by_name("Explosion");
    ASSERT_NE(explosion, nullptr);
    // It goes off where the shot touched the planet's surface, 6 units from its centre.
    EXPECT_NEAR(explosion->position().x, -6.0f, 1.0f);
    game.step();
    EXPECT_EQ(game.tagged("Obstacle_Planet").size(), 1u);
    EXPECT_EQ(game.tagged("Obstacle_Planet").front(), planet);
    EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 3}));
    EXPECT_FALSE(game.gm().Paused);
    // The explosion removes itself.
    game.step(90);
    EXPECT_EQ(game.scene().find_by_name("Explosion"), nullptr);
}

}  // namespace

namespace {

// The path stays on the field long after the shot, to aim the next one by; where the shot left
// the field is marked on the edge of what the screen shows.
TEST(PlasmaShot, ATraceOutlastsThirtySecondsAndMarksWhereTheShotLeftTheField) {
    struct Case {
        bool leave_trace;
        std::size_t marks;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        Game game;
        game.save_layouts({{}});
        game.open_battle({.level = -1, .ai_level = 0, .custom_scenario = 0});
        if (!c.leave_trace) game.ship(1)->get<game::GO_Spaceship_Playable>().No_Trace = 1;
        game.wait_until_ready(1);
        // Up and out through the top edge of the field.
        game.aim_and_fire(1, 90.0f, 6.0f);
        game.run_until([&] { return game.shots_in_flight() == 0; }, 600);
        ASSERT_EQ(game.shots_in_flight(), 0u);
        std::vector<engine::SceneObject*> marks;
        for (engine::SceneObject* dot : game.tagged("Trace"))
            if (dot->name() == "Exit_Mark") marks.push_back(dot);
        ASSERT_EQ(marks.size(), c.marks) << "leave trace " << c.leave_trace;
        if (!c.leave_trace) {
            EXPECT_TRUE(game.tagged("Trace").empty());
            continue;
        }
        const engine::vec3 exit = marks.front()->position();
        EXPECT_NEAR(exit.x, -35.0f, 1.0f);
        EXPECT_LE(exit.z, 45.0f) << "on the screen";
        EXPECT_GT(exit.z, 40.0f) << "at the edge the shot left by";
        const std::size_t dots = game.tagged("Trace").size();
        game.step(29 * 60);
        EXPECT_EQ(game.tagged("Trace").size(), dots) << "29 s on, every dot is still there";
        game.step(2 * 60);
        EXPECT_TRUE(game.tagged("Trace").empty()) << "31 s on, the trace has gone";
    }
}

}  // namespace
