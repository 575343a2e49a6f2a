/*
 * Checks how ships and shots open the fog over the field. Each vertex of the fog plane carries an
 * alpha, 1 when closed, which drops to the squared distance over the squared radius when a ship
 * comes within 10 units or a shot within 5. The tests build a small scene, place tagged objects,
 * step the engine and read the alphas back. Uncovering happens during a step, so objects must
 * stand in place before it, and an alpha keeps its lowest value until the fog is reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "content/fog_plane.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/app/app_manager.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/fog/fog_of_war_manager.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::SceneObject;
using engine::vec3;

// A battle-like scene with the fog: the application manager with a mode, the camera with the fog
// manager and the plane.
class FogScene {
public:
    explicit FogScene(std::int32_t mode, std::vector<vec3> vertices = {}) {
        SceneObject& app_object = t.scene().create("App_Manager");
        app = &app_object.add<game::AppManager>();
        // -1 is training and -2 two players. The mode is set before the fog and the battle
        // controller are created, so neither can meet another value.
        app->Actual_Level = mode;
        camera = &t.scene().create("Main Camera");
        if (vertices.empty()) {
            plane = &content::build_fog_of_war(t.scene(), *camera);
        } else {
            // A plane of a few chosen vertices, at height 3 to show that height does not count.
            plane = &t.scene().create("FogOfWar");
            plane->set_position(vec3(0, 3, 0));
            auto mesh = std::make_shared<engine::Mesh>();
            mesh->positions = std::move(vertices);
            plane->add<engine::MeshRenderer>(mesh, std::make_shared<engine::Material>());
            // Here the manager is added and given its plane by hand. The other branch relies on
            // build_fog_of_war to put a manager on the camera, because the lookup below serves
            // both.
            camera->add<game::FogOfWarManager>().m_fogOfWarPlane = plane;
        }
        fog = &camera->get<game::FogOfWarManager>();
        manager = &t.scene().create("GameManager").add<game::GameManager>();
    }

    // A bare object with a tag and a position is enough, as the fog needs no ship component to
    // uncover around it.
    SceneObject& ship(int player, vec3 at) {
        SceneObject& s = t.scene().create("Ship");
        s.set_tag("Spaceship_Playable_" + std::to_string(player));
        s.set_position(at);
        return s;
    }
    SceneObject& shot(int shooter, vec3 at) {
        SceneObject& s = t.scene().create("Shot");
        s.set_tag("Bullet_Plasma");
        s.set_position(at);
        s.add<game::GO_Bullet_Plasma>().Shooting_Player = shooter;
        return s;
    }
    // Index of the lattice vertex nearest a field point.
    std::size_t vertex_near(float x, float z) const {
        std::size_t best = 0;
        float best_d = 1e30f;
        for (std::size_t i = 0; i < fog->vertex_count(); ++i) {
            vec3 v = fog->vertex_world(i);
            float d = (v.x - x) * (v.x - x) + (v.z - z) * (v.z - z);
            // The strict comparison keeps the lowest index when two vertices are equally near.
            if (d < best_d) best_d = d, best = i;
        }
        return best;
    }
    std::size_t uncovered() const {
        std::size_t n = 0;
        for (std::size_t i = 0; i < fog->vertex_count(); ++i) n += fog->alpha(i) < 1.0f ? 1 : 0;
        return n;
    }

    // Owns the scene that the pointers below refer to, so they are valid only while it lives.
    test::TestEngine t;
    game::AppManager* app;
    SceneObject* camera;
    SceneObject* plane;
    game::FogOfWarManager* fog;
    game::GameManager* manager;
};

TEST(FogOfWar, AlphaFallsWithTheSquareOfTheDistanceInsideTheRadiusOnly) {
    // Vertices 10 (the radius), just under 10, 5 and 0 units from the ship, which stands 7 units
    // below the plane: height counts for nothing.
    FogScene s(-1, {vec3(10, 0, 0), vec3(9.999f, 0, 0), vec3(0, 0, 5), vec3(0, 0, 0)});
    s.ship(1, vec3(0, -4, 0));
    s.t.step();
    EXPECT_EQ(s.fog->alpha(0), 1.0f) << "a vertex exactly at the radius keeps its alpha";
    EXPECT_LT(s.fog->alpha(1), 1.0f);
    // 9.999² / 10² is about 0.9998.
    EXPECT_GT(s.fog->alpha(1), 0.999f);
    EXPECT_FLOAT_EQ(s.fog->alpha(2), 0.25f);
    EXPECT_EQ(s.fog->alpha(3), 0.0f);
}

TEST(FogOfWar, SmallerAlphaAlwaysWins) {
    FogScene s(-2, {vec3(0, 0, 0), vec3(5, 0, 0)});
    s.ship(1, vec3(-100, 0, 0));
    // In mode -2 ship 1 uncovers only while ship 2 exists, so ship 2 has to be there, though it
    // stands too far away to open either vertex.
    s.ship(2, vec3(-100, 0, 50));
    s.shot(1, vec3(1.5f, 0, 0));  // 3.5 from vertex 1: 0.49; 1.5 from vertex 0: 0.09
    s.t.step();
    EXPECT_FLOAT_EQ(s.fog->alpha(1), 0.49f);
    s.t.scene().find_by_tag("Spaceship_Playable_1")->set_position(vec3(5, 0, 5));  // 5 from vertex 1: 0.25
    s.t.step();
    // The ship is now about 7.07 from vertex 0, which alone would give 50 / 100 = 0.5, so the
    // shot's lower 0.09 stays.
    EXPECT_FLOAT_EQ(s.fog->alpha(0), 0.09f);
    EXPECT_FLOAT_EQ(s.fog->alpha(1), 0.25f);
}

TEST(FogOfWar, WhoUncoversDependsOnTheMode) {
    struct Case {
        std::int32_t mode;
        bool with_ship_2;
        bool computer_shot_uncovers;
        bool ship_1_uncovers;
    };
    const Case cases[] = {
        {-1, false, false, true},  // training: the computer's shots stay dark
        {-2, true, true, true},    // two players: everything uncovers
        {-2, false, true, false},  // two players with ship 2 gone: no ship uncovers, shots do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.with_ship_2 ? " with" : " without") << " ship 2");
        FogScene s(c.mode);
        s.ship(1, vec3(-35, 0, 21));
        if (c.with_ship_2) s.ship(2, vec3(35, 0, 21));
        s.shot(2, vec3(0, 0, 0));
        s.t.step();
        // Both ships stand about 40 units from the centre, so only the shot can open this vertex.
        EXPECT_EQ(s.fog->alpha(s.vertex_near(0, 0)) < 1.0f, c.computer_shot_uncovers);
        EXPECT_EQ(s.fog->alpha(s.vertex_near(-35, 21)) < 1.0f, c.ship_1_uncovers);
    }
}

TEST(FogOfWar, ResetClosesTheFogAndShotsWaitHalfASecond) {
    FogScene s(-1);
    s.ship(1, vec3(-35, 0, 21));
    s.t.step(5);
    // Below 0.01 means the vertex lies less than 1 unit from the ship, since 1² / 10² = 0.01.
    ASSERT_LT(s.fog->alpha(s.vertex_near(-35, 21)), 0.01f);

    s.manager->Reset_Fog_Of_War();
    // Counted before another step runs, because the ship would open its circle again in it.
    EXPECT_EQ(s.uncovered(), 0u) << "the whole fog is black again";
    s.shot(1, vec3(0, 0, 0));
    s.t.step(29);  // 29/60 s: not yet past the wait
    EXPECT_EQ(s.fog->alpha(s.vertex_near(0, 0)), 1.0f);
    EXPECT_LT(s.fog->alpha(s.vertex_near(-35, 21)), 0.01f) << "ships uncover at once";
    // 31 steps make about 0.517 s, clearly past the wait however the time of step 30 rounds.
    s.t.step(2);
    EXPECT_LT(s.fog->alpha(s.vertex_near(0, 0)), 0.02f);
}

TEST(FogOfWar, PausedClockStillLetsShipsUncover) {
    FogScene s(-1);
    s.t.step();  // the battle controller starts and enables the game
    s.manager->Reset_Fog_Of_War();  // shots wait until the clock passes 0.5 more
    s.manager->Pause_Game();
    s.ship(1, vec3(-35, 0, 21));
    s.shot(1, vec3(0, 0, 0));
    // On a running clock 60 steps would be a full second, twice the wait. The shot's vertex stays
    // closed because the wait follows the paused clock.
    s.t.step(60);
    EXPECT_LT(s.fog->alpha(s.vertex_near(-35, 21)), 0.01f);
    EXPECT_EQ(s.fog->alpha(s.vertex_near(0, 0)), 1.0f);
}

TEST(FogOfWar, ResetDoesNothingWhenTheBattleControllerSaysSo) {
    FogScene s(-1);
    s.ship(1, vec3(-35, 0, 21));
    s.t.step();
    std::size_t open = s.uncovered();
    s.manager->Fog_Of_War = false;
    s.manager->Reset_Fog_Of_War();
    // No step comes between the reset and this count, as the ship would reopen the fog and hide a
    // reset that did happen.
    EXPECT_EQ(s.uncovered(), open);
}

TEST(FogOfWar, NearbyVisitGivesExactlyTheAlphasOfAFullVisit) {
    FogScene s(-2);
    s.ship(1, vec3(-35, 0, 21));
    s.ship(2, vec3(35, 0, 21));
    std::vector<vec3> path;
    for (int i = 0; i < 40; ++i)
        path.push_back(vec3(s.t.services().random.range(-60.0f, 60.0f), 0, s.t.services().random.range(-15.0f, 55.0f)));
    SceneObject& shot = s.shot(1, path.front());

    // A plain model of the fog that visits all vertices. It is carried along the whole path, since
    // holes opened by earlier positions remain.
    std::vector<float> expected(s.fog->vertex_count(), 1.0f);
    auto uncover = [&](vec3 p, float radius) {
        float r2 = radius * radius;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            vec3 v = s.fog->vertex_world(i);
            float dx = v.x - p.x, dz = v.z - p.z, d2 = dx * dx + dz * dz;
            // The final comparison is exact, so this must round to the very float the fog stores.
            // Multiplying by 1 / r2 instead could differ in the last bit.
            if (d2 < r2) expected[i] = std::min(expected[i], d2 / r2);
        }
    };
    for (vec3 p : path) {
        shot.set_position(p);
        s.t.step();
        uncover(vec3(-35, 0, 21), 10.0f);
        uncover(vec3(35, 0, 21), 10.0f);
        uncover(p, 5.0f);
        // The cost follows the circle: few vertices visited outside it.
        float inside = 3.14159f * 25.0f / (0.55f * 0.55f);
        // With 0.55 between vertices the shot's circle holds about 260, which makes the limit
        // about 519. A ship's circle of radius 10 would hold some 1040, so the limit suits a count
        // for the shot alone.
        EXPECT_LT(static_cast<float>(s.fog->last_visited()), 2.0f * inside);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(s.fog->alpha(i), expected[i]) << "vertex " << i;
}

}  // namespace
