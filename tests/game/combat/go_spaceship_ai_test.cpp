#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/rigid_body.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::SceneObject;
using engine::vec3;

// A training field with the computer's ship at its station and nothing else.
class AiField {
public:
    explicit AiField(std::int32_t level, float start_clock = 0.0f) {
        SceneObject& app_object = t.scene().create("App_Manager");
        app = &app_object.add<game::AppManager>();
        app->Actual_Level = -1;
        app->AI_Level = level;
        auto& catalogue = app_object.add<game::GameObjectsAllocator>();
        for (int i = 0; i < 5; ++i) catalogue.Traces.push_back(engine::ObjectTemplate(engine::TemplateNode("Trace")));
        manager = &t.scene().create("GameManager").add<game::GameManager>();
        t.step(static_cast<int>(std::lround(start_clock * 60.0f)));

        engine::TemplateNode ship("AI Ship");
        ship.add<engine::RigidBody>();
        ship.add_child("Shot_Spawn").local_position = vec3(0, 0, 5);
        auto& ai_settings = ship.add<game::GO_Spaceship_AI>();
        engine::TemplateNode shot("Shot");
        shot.add<engine::RigidBody>();
        ai_settings.Ammunition_Type = engine::ObjectTemplate(std::move(shot));
        SceneObject& ship_object =
            t.scene().instantiate(engine::ObjectTemplate(std::move(ship)), vec3(35, 0, 21), vec3(0, -90, 0));
        ai = &ship_object.get<game::GO_Spaceship_AI>();
        ship_object_ = &ship_object;
    }

    engine::Json state() const {
        engine::Json out;
        ai->dump_fields(out);
        return out;
    }
    float heading() const { return ship_object_->euler().y; }
    int computer_shots() const { return (*manager->Fired_Shots)[1]; }
    std::vector<game::GO_Bullet_Plasma*> shots() {
        std::vector<game::GO_Bullet_Plasma*> out;
        for (SceneObject* o : t.scene().objects())
            if (auto* s = o->find<game::GO_Bullet_Plasma>()) out.push_back(s);
        return out;
    }
    SceneObject& player_shot(vec3 at) {
        SceneObject& s = t.scene().create("Player shot");
        s.set_tag("Bullet_Plasma");
        s.set_position(at);
        s.add<game::GO_Bullet_Plasma>().Shooting_Player = 1;
        return s;
    }

    test::TestEngine t;
    game::AppManager* app;
    game::GameManager* manager;
    game::GO_Spaceship_AI* ai;
    SceneObject* ship_object_;
};

TEST(ComputerShip, LevelZeroNeverTurnsNorFires) {
    AiField field(0);
    field.player_shot(vec3(25, 0, 21));  // even a threat right in front of it
    field.t.step(60 * 20);
    EXPECT_EQ(field.computer_shots(), 0);
    EXPECT_NEAR(field.heading(), 270.0f, 1e-3f);
}

TEST(ComputerShip, MissionsPlayAtLevelZeroWhateverTheChosenDifficulty) {
    AiField field(5);
    field.app->Actual_Level = 3;  // read at the ship's start step, which has not run yet
    field.t.step(60 * 10);
    EXPECT_EQ(field.state()["AI_Level"], 0);
    EXPECT_EQ(field.computer_shots(), 0);
}

TEST(ComputerShip, RandomShotsLeaveEveryThreeSecondsWhileTheHeadingWandersOverThePlayersHalf) {
    AiField field(1);
    std::vector<std::uint64_t> shot_frames;
    float lowest = 360.0f, highest = 0.0f;
    for (int frame = 1; frame <= 60 * 60; ++frame) {
        const int before = field.computer_shots();
        field.t.step();
        if (field.computer_shots() > before) shot_frames.push_back(field.t.services().clock.frame());
        if (frame > 60 * 10) {  // once a drift from 270 has had time to be pushed back
            lowest = std::min(lowest, field.heading());
            highest = std::max(highest, field.heading());
        }
    }
    ASSERT_GE(shot_frames.size(), 19u);
    // 3 seconds are 180 frames; whether the clock is strictly past the time after 180 or 181 of
    // them depends on how the 32-bit times round.
    for (std::size_t i = 1; i < shot_frames.size(); ++i) {
        EXPECT_GE(shot_frames[i] - shot_frames[i - 1], 180u);
        EXPECT_LE(shot_frames[i] - shot_frames[i - 1], 181u);
    }
    for (game::GO_Bullet_Plasma* shot : field.shots()) {
        EXPECT_GE(shot->Shooting_Conf[1], 0.0f);
        EXPECT_LE(shot->Shooting_Conf[1], 10.0f);
    }
    // The push back starts at the bounds, so the heading may overshoot them by a little.
    EXPECT_GT(lowest, 185.0f);
    EXPECT_LT(highest, 355.0f);
}

TEST(ComputerShip, PlannedShotsLeaveAtOnceThenAfterTheTurnOrTheLongWait) {
    AiField field(2, 10.0f);
    field.t.step();
    auto plans = field.state()["Future_Firings"];
    for (int i = 0; i < 4; ++i) {
        float h = plans[i][0].get<float>();
        EXPECT_GE(h, 300.0f - 30.0f * i);
        EXPECT_LE(h, 330.0f - 30.0f * i);
        EXPECT_EQ(plans[i][1].get<float>(), 8.0f);
    }
    ASSERT_EQ(field.computer_shots(), 1) << "the first plan leaves in the first frame";
    EXPECT_EQ(field.shots().front()->Shooting_Conf[1], 8.0f);
    EXPECT_TRUE(field.shots().front()->AI_Active);

    // Plan 1 lies 0 to 30 degrees below 270 at 0.4 degrees a frame: reached within 75 frames,
    // but the shot waits for the clock to pass 13.
    int frames = 0;
    while (field.computer_shots() < 2 && frames < 60 * 10) {
        field.t.step();
        ++frames;
    }
    float clock = field.t.services().clock.time();
    EXPECT_GT(clock, 13.0f);
    EXPECT_LT(clock, 13.05f);
    EXPECT_NEAR(field.shots().back()->Shooting_Conf[0], plans[1][0].get<float>(), 0.4f);
}

TEST(ComputerShip, UnreachablePlanLeavesWhenTheLongWaitIsOver) {
    AiField field(2);
    field.t.step();  // plan 0 fires at once
    // Plans far from the heading take long to reach; whatever happens, a shot leaves at the latest
    // 6 seconds after the previous one.
    field.t.step(60 * 3);
    const int before = field.computer_shots();
    field.t.step(60 * 4);
    EXPECT_GE(field.computer_shots(), before + 1);
}

TEST(ComputerShip, DefendsAgainstShotsOnThePlayersSideOnly) {
    struct Case {
        vec3 shot;
        bool turns;
    };
    const Case cases[] = {
        {vec3(35 - 12 * 0.8f, 0, 21 + 12 * 0.6f), true},   // 12 units away on the -x side
        {vec3(35 + 12 * 0.8f, 0, 21 + 12 * 0.6f), false},  // behind it
        {vec3(35 - 4 * 0.8f, 0, 21 + 4 * 0.6f), false},    // too close to turn
        {vec3(35 - 16, 0, 21), false},                     // too far
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shot at " << c.shot.x << ", " << c.shot.z);
        AiField field(3);
        field.player_shot(c.shot);
        field.t.step();  // the start step, then one frame of defence
        float turned = std::abs(field.heading() - 270.0f);
        if (c.turns) {
            EXPECT_NEAR(turned, glm::degrees(0.1f), 1e-2f) << "at most 0.1 radian a frame";
        } else {
            EXPECT_LT(turned, 1e-3f);
        }
    }
}

TEST(ComputerShip, DefensiveShotFiresOnceFacingTheThreat) {
    AiField field(3);
    field.player_shot(vec3(35 - 10 * 0.8f, 0, 21 + 10 * 0.6f));
    field.t.step(60);
    EXPECT_EQ(field.computer_shots(), 1) << "one shot, then the one-second hold";
    game::GO_Bullet_Plasma* answer = field.shots().back();
    EXPECT_EQ(answer->Shooting_Player, 2);
    EXPECT_GT(answer->Speed.z, 0.0f) << "it flies towards the threat";
    EXPECT_LT(answer->Speed.x, 0.0f);
}

TEST(ComputerShip, ScatterNarrowsOnClearImprovementAndWidensAfterALongStall) {
    AiField field(2);
    field.t.step();
    auto& ai = *field.ai;
    auto c = [&] { return field.state()["Cool_Down_Factor"].get<float>(); };
    auto last = [&] { return field.state()["Last_Iteration_Distance"].get<float>(); };

    ai.Best_Shot[2] = 20.0f;
    ai.ComputeFutureFirings();  // from 99999 to 20: clear improvement
    EXPECT_FLOAT_EQ(c(), 0.8f);
    ai.Best_Shot[2] = 18.0f;    // 10 % better
    ai.ComputeFutureFirings();
    EXPECT_FLOAT_EQ(last(), 18.0f);
    EXPECT_FLOAT_EQ(c(), 0.64f);
    ai.Best_Shot[2] = 17.5f;    // under 5 % better: shrinks too, but counts as no improvement
    ai.ComputeFutureFirings();
    EXPECT_FLOAT_EQ(last(), 18.0f);
    EXPECT_FLOAT_EQ(c(), 0.512f);
    EXPECT_EQ(ai.Shots_With_No_Improvement, 1);

    for (int batch = 2; batch <= 7; ++batch) ai.ComputeFutureFirings();
    float before_widening = c();
    ai.ComputeFutureFirings();  // the eighth batch without improvement
    EXPECT_FLOAT_EQ(c(), 1.5f * before_widening);
    for (int batch = 9; batch <= 20; ++batch) ai.ComputeFutureFirings();
    float before_reset = c();
    ai.ComputeFutureFirings();  // the 21st: the best distance is forgotten
    EXPECT_EQ(ai.Best_Shot[2], 99.0f);
    EXPECT_FLOAT_EQ(c(), std::max(1.5f, before_reset));
    EXPECT_EQ(ai.Shots_With_No_Improvement, 0);
}

TEST(ComputerShip, NewPlansScatterAroundTheBestShotWithinTheMargins) {
    AiField field(2);
    field.t.step();
    auto& ai = *field.ai;
    ai.Best_Shot[0] = 350.0f;
    ai.Best_Shot[1] = 9.5f;
    // Five batches keep the scatter factor at or below 1: headings within 10 degrees of the best.
    for (int i = 0; i < 5; ++i) {
        ai.ComputeFutureFirings();
        const engine::Json state = field.state();
        for (const auto& plan : state["Future_Firings"]) {
            EXPECT_LE(plan[0].get<float>(), 355.0f);
            EXPECT_GE(plan[0].get<float>(), 340.0f - 1e-3f);
            EXPECT_LE(plan[1].get<float>(), 10.0f);
            EXPECT_GE(plan[1].get<float>(), 0.0f);
        }
    }
}

}  // namespace
