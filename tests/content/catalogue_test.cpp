/*
 * Checks the filled catalogue against what the game expects of it: enough entries for the indices
 * in use, and templates with the components and child nodes that code looks up. A fixture fills a
 * fresh catalogue from a test engine's resources before each test. Most tests inspect template
 * nodes without creating objects; the last clones a ship and a planet into the scene and checks
 * that their children came along.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "content/catalogue.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/scene/object_template.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/combat/go_spaceship_ai.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/layout/go_obstacle_planet.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::TemplateNode;

// Looks only at direct children and returns the first exact match, or null. The pointer refers
// into the node's own child list, so it's valid only while that list is unchanged.
const TemplateNode* child(const TemplateNode& node, const std::string& name) {
    for (const TemplateNode& c : node.children)
        if (c.name == name) return &c;
    return nullptr;
}

// Members are built in declaration order, so the engine exists before the catalogue and outlives
// it. Keep that order: the constructor body fills the catalogue from the engine's resources.
class CatalogueTest : public testing::Test {
protected:
    CatalogueTest() { content::fill_catalogue(catalogue, t.services().resources); }
    test::TestEngine t;
    game::GameObjectsAllocator catalogue;
};

// The indices the rest of the game uses must all land on an entry.
TEST_F(CatalogueTest, CountsCoverEveryIndexTheGameUses) {
    ASSERT_EQ(catalogue.Spaceship_Classes.size(), 3u);
    // The largest colour count of any class sets the minimum for bullets and traces below, since a
    // colour number from any class must find its entry in both lists.
    std::size_t most_colours = 0;
    for (const game::SpaceshipClass& c : catalogue.Spaceship_Classes) {
        EXPECT_GE(c.Spaceships.size(), 1u);
        EXPECT_LE(c.Spaceships.size(), 10u);
        most_colours = std::max(most_colours, c.Spaceships.size());
    }
    EXPECT_GE(catalogue.Spaceship_Classes[0].Spaceships.size(), 2u);
    ASSERT_FALSE(catalogue.Bullet_Classes.empty());
    EXPECT_GE(catalogue.Bullet_Classes[0].Bullets.size(), most_colours);
    // At least five are needed even if every class had fewer colours, because the computer uses
    // entry 4. With three colours the floor is still 5; with eight it is 8.
    EXPECT_GE(catalogue.Traces.size(), std::max<std::size_t>(most_colours, 5));
    EXPECT_GE(catalogue.Backgrounds.size(), 7u);
    ASSERT_FALSE(catalogue.Obstacle_Types.empty());
    EXPECT_GE(catalogue.Obstacle_Types[0].Materials.size(), 4u);
    EXPECT_FALSE(catalogue.Enemy_Spaceships.empty());
    EXPECT_EQ(catalogue.Power_Up_Types.size(), 3u);
    EXPECT_TRUE(catalogue.Locker_Object);
    EXPECT_TRUE(catalogue.Live);
}

TEST_F(CatalogueTest, ShipsCarryWhatThePlayerShipNeeds) {
    // regex_match must consume the whole text, so extra characters before or after the six digits
    // fail without anchors in the pattern.
    const std::regex html("#[0-9A-Fa-f]{6}");
    for (const game::SpaceshipClass& c : catalogue.Spaceship_Classes) {
        std::set<std::string> colours;
        for (std::size_t k = 0; k < c.Spaceships.size(); ++k) {
            const game::Spaceship& ship = c.Spaceships[k];
            SCOPED_TRACE(c.Name + " colour " + std::to_string(k));
            EXPECT_TRUE(std::regex_match(ship.Color, html));
            colours.insert(ship.Color);
            const TemplateNode& root = ship.Game_Model.root();
            auto* playable = root.find<game::GO_Spaceship_Playable>();
            ASSERT_NE(playable, nullptr);
            // The number stored on the ship must equal its place in the list, because it serves as
            // an index elsewhere: a ship in slot 2 carrying 3 would draw another colour's traces.
            EXPECT_EQ(playable->Color_Number, static_cast<int>(k));
            EXPECT_NE(root.find<engine::RigidBody>(), nullptr);
            EXPECT_NE(root.find<engine::CollisionVolume>(), nullptr);
            EXPECT_NE(child(root, "Aura"), nullptr);
            EXPECT_NE(child(root, "Firing Arc"), nullptr);
            const TemplateNode* muzzle = child(root, "Shot_Spawn");
            ASSERT_NE(muzzle, nullptr);
            // The muzzle lies along local -y, the same axis as the hull's nose. Moving it off that
            // axis would make shots start beside the direction the ship faces.
            EXPECT_EQ(muzzle->local_position, engine::vec3(0.0f, -6.0f, 0.0f));
        }
        // The set drops repeats, so equal sizes mean that no two ships of a class share a colour
        // text. Different classes may use the same ones.
        EXPECT_EQ(colours.size(), c.Spaceships.size()) << "colour texts name the picker buttons";
    }
    // The enemy has the same physical parts as a player ship, but its controller is the AI
    // component and no aura or firing arc is asked for.
    const TemplateNode& enemy = catalogue.Enemy_Spaceships[0].root();
    EXPECT_NE(enemy.find<game::GO_Spaceship_AI>(), nullptr);
    EXPECT_NE(enemy.find<engine::RigidBody>(), nullptr);
    EXPECT_NE(enemy.find<engine::CollisionVolume>(), nullptr);
    EXPECT_NE(child(enemy, "Shot_Spawn"), nullptr);
}

TEST_F(CatalogueTest, ShotsTracesAndEffectsHaveTheirParts) {
    for (const game::Bullet& b : catalogue.Bullet_Classes[0].Bullets) {
        const TemplateNode& root = b.Game_Model.root();
        EXPECT_EQ(root.find<game::GO_Bullet_Plasma>(), nullptr) << "attached when fired";
        EXPECT_NE(root.find<engine::RigidBody>(), nullptr);
        auto* volume = root.find<engine::CollisionVolume>();
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->shape, engine::CollisionVolume::Shape::sphere);
        EXPECT_LT(volume->radius, 1.0f);
    }
    for (const engine::ObjectTemplate& trace : catalogue.Traces) {
        EXPECT_NE(trace.root().find<game::GO_Trace>(), nullptr);
        // Unlike shots, a trace template must have no collision volume on its root, and the check
        // for no children below means none can hide deeper.
        EXPECT_EQ(trace.root().find<engine::CollisionVolume>(), nullptr);
        // Tens of thousands of dots are alive in a long battle: each is one object that draws itself.
        EXPECT_NE(trace.root().find<engine::MeshRenderer>(), nullptr);
        EXPECT_TRUE(trace.root().children.empty());
    }
    const TemplateNode& explosion = catalogue.Explosion.root();
    EXPECT_NE(explosion.find<game::DestroyInTime>(), nullptr);
    EXPECT_NE(explosion.find<engine::ParticleBurst>(), nullptr);
    EXPECT_EQ(explosion.find<engine::CollisionVolume>(), nullptr);
}

TEST_F(CatalogueTest, PlanetAndPowerUpsHaveTheStructureTheirCodeReads) {
    const TemplateNode& planet = catalogue.Obstacle_Types[0].Obstacle_Model.root();
    EXPECT_NE(planet.find<game::GO_Obstacle_Planet>(), nullptr);
    auto* volume = planet.find<engine::CollisionVolume>();
    ASSERT_NE(volume, nullptr);
    // Equals the radius of the planet's surface mesh, so the collision boundary matches the
    // visible one. Change both together.
    EXPECT_EQ(volume->radius, 20.0f);
    ASSERT_FALSE(planet.children.empty());
    // The renderer is expected on the first child rather than on the root, so the order of the
    // planet's children matters.
    EXPECT_NE(planet.children.front().find<engine::MeshRenderer>(), nullptr);

    std::set<std::string> names;
    for (const game::PowerUpType& p : catalogue.Power_Up_Types) {
        const TemplateNode& root = p.Game_Model.root();
        EXPECT_EQ(root.tag, "Power_Up");
        EXPECT_NE(root.find<engine::CollisionVolume>(), nullptr);
        names.insert(root.name);
    }
    // A set ignores order but also merges repeats, so a duplicated name would leave fewer than
    // three entries and fail.
    EXPECT_EQ(names, (std::set<std::string>{"health", "Bullet", "NoTrace"}));
}

// Traces are indexed by colour number; the computer always uses entry 4, so a player of colour 4
// draws the same dots as the computer.
TEST_F(CatalogueTest, ColourFourTraceIsTheComputersTrace) {
    const auto& ai = *catalogue.Enemy_Spaceships[0].root().find<game::GO_Spaceship_AI>();
    EXPECT_EQ(ai.Color_Number, 4);
    // The computer's ammunition must be the bullet at the same index as its colour number, so its
    // shots and traces keep one colour.
    EXPECT_EQ(ai.Ammunition_Type, catalogue.Bullet_Classes[0].Bullets[4].Game_Model);
}

TEST_F(CatalogueTest, TemplatesCloneIntoTheScene) {
    // Uses a late class and colour, so the catalogue needs at least three classes and four ships
    // in the third for these indices to be valid.
    engine::SceneObject& ship = t.scene().instantiate(catalogue.Spaceship_Classes[2].Spaceships[3].Game_Model,
                                                      engine::vec3(-35, 0, 21), engine::vec3(90, -90, 0));
    EXPECT_NE(ship.find_child("Shot_Spawn"), nullptr);
    engine::SceneObject& planet =
        t.scene().instantiate(catalogue.Obstacle_Types[0].Obstacle_Model, engine::vec3(0), engine::vec3(0));
    EXPECT_NE(planet.children().front()->find<engine::MeshRenderer>(), nullptr);
}

}  // namespace
