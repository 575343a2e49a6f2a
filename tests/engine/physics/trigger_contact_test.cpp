#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/object_template.hpp"
#include "physics_fixture.hpp"

namespace {

using test::PhysicsTest;
using engine::CollisionVolume;
using engine::ObjectTemplate;
using engine::RigidBody;
using engine::SceneObject;
using engine::TemplateNode;
using engine::vec3;
using Lines = std::vector<std::string>;

// --- a shot flies through a still target -------------------------------------------------------

struct PassCase {
    const char* name;
    CollisionVolume target;
    vec3 target_scale;
    vec3 target_euler;
    vec3 shot_start;
    vec3 shot_velocity;  // 60 units/s: one unit per frame
    int begins;          // frames of the first and the last detection that sees them apart
    int ends;
};

CollisionVolume sphere_off_centre() {
    CollisionVolume volume = CollisionVolume::sphere(2.0f);
    volume.center = vec3(0, 0, 5);  // (5, 0, 0) once the object is turned a quarter about y
    return volume;
}

const PassCase pass_cases[] = {
    // Touching while |x| < 2 + 0.5: x = -10 + frame.
    {"Sphere", CollisionVolume::sphere(2.0f), vec3(1), vec3(0), vec3(-10, 0, 0), vec3(60, 0, 0), 8, 13},
    // Starts inside the field's box and leaves through its side at z = 5 + 0.5.
    {"BoxLeftFromInside", CollisionVolume::box(vec3(10, 1, 5)), vec3(1), vec3(0), vec3(0), vec3(0, 0, 60), 1, 6},
    // The long axis of the box turns onto x: touching while |x| < 4 + 0.5.
    {"TurnedBox", CollisionVolume::box(vec3(1, 1, 4)), vec3(1), vec3(0, 90, 0), vec3(-10, 0, 0), vec3(60, 0, 0), 6, 15},
    // A sphere grows with the largest axis of its object's scale: radius 0.5 × 4.
    {"SphereScaledOnY", CollisionVolume::sphere(0.5f), vec3(1, 4, 1), vec3(0), vec3(-10, 0, 0), vec3(60, 0, 0), 8, 13},
    // The local centre turns with the object.
    {"OffCentreSphere", sphere_off_centre(), vec3(1), vec3(0, 90, 0), vec3(-5, 0, 0), vec3(60, 0, 0), 8, 13},
};

class ShotPassingTarget : public test::PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(ShotPassingTarget, BeginsOnceOnEnteringAndEndsOnceOnLeavingOnBothSides) {
    const PassCase& c = GetParam();
    SceneObject& target = place("Target", vec3(0), c.target);
    target.set_local_scale(c.target_scale);
    target.set_euler(c.target_euler);
    shot("Shot", c.shot_start, c.shot_velocity);

    t.step(40);
    const std::string b = std::to_string(c.begins);
    const std::string e = std::to_string(c.ends);
    EXPECT_EQ(journal, (Lines{b + " Target begins Shot", b + " Shot begins Target", e + " Target ends Shot",
                              e + " Shot ends Target"}));
    EXPECT_EQ(physics().overlapping_pairs(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, ShotPassingTarget, ::testing::ValuesIn(pass_cases),
                         test::CaseName());

// --- volumes that stop taking part -------------------------------------------------------------

struct LeaveCase {
    const char* name;
    std::function<void(SceneObject& shot)> leave;
    std::function<void(SceneObject& shot)> come_back;  // empty when there is no way back
};

const LeaveCase leave_cases[] = {
    {"ObjectDeactivated", [](SceneObject& s) { s.set_active(false); }, [](SceneObject& s) { s.set_active(true); }},
    {"ParentDeactivated", [](SceneObject& s) { s.parent()->set_active(false); },
     [](SceneObject& s) { s.parent()->set_active(true); }},
    {"VolumeSwitchedOff", [](SceneObject& s) { s.get<CollisionVolume>().set_enabled(false); },
     [](SceneObject& s) { s.get<CollisionVolume>().set_enabled(true); }},
    {"VolumeMovedToPickSurfaceLayer",
     [](SceneObject& s) { s.get<CollisionVolume>().layer = engine::layers::pick_surface; },
     [](SceneObject& s) { s.get<CollisionVolume>().layer = engine::layers::standard; }},
    {"VolumeRemoved", [](SceneObject& s) { s.remove(s.get<CollisionVolume>()); }, nullptr},
};

class VolumeLeaving : public test::PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(VolumeLeaving, EndsItsContactsForBothSidesAndBeginsAgainOnReturn) {
    sphere("Planet", vec3(0), 2.0f);
    SceneObject& fleet = scene().create("Fleet");
    SceneObject& ship = place("Ship", vec3(1, 0, 0), CollisionVolume::sphere(0.5f), &fleet);
    t.step();
    ASSERT_EQ(take_journal(), (Lines{"1 Planet begins Ship", "1 Ship begins Planet"}));

    GetParam().leave(ship);
    t.step(2);
    EXPECT_EQ(take_journal(), (Lines{"2 Planet ends Ship", "2 Ship ends Planet"}));
    EXPECT_EQ(physics().overlapping_pairs(), 0u);

    if (!GetParam().come_back) return;
    GetParam().come_back(ship);
    t.step();
    EXPECT_EQ(take_journal(), (Lines{"4 Planet begins Ship", "4 Ship begins Planet"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, VolumeLeaving, ::testing::ValuesIn(leave_cases),
                         test::CaseName());

TEST_F(PhysicsTest, FreedObjectEndsItsPairsAndItsSlotCarriesANewPair) {
    SceneObject& planet = sphere("Planet", vec3(0), 2.0f);
    SceneObject& first = sphere("Shot", vec3(2, 0, 0), 0.5f);
    t.step();
    ASSERT_EQ(take_journal().size(), 2u);

    // Freed at the end of frame 2; its successor takes the same slot before frame 3.
    scene().destroy(first);
    t.step();
    EXPECT_TRUE(take_journal().empty()) << "a doomed object stays in its pairs until it is freed";
    SceneObject& second = sphere("Shot2", vec3(2, 0, 0), 0.5f);
    ASSERT_EQ(second.id().index, planet.id().index + 1) << "the fixture expects the freed slot to be reused";
    t.step();
    // The freed object's end contacts are addressed to a handle that no longer resolves, so the
    // scene drops them; the newcomer in the same slot is a new pair, not the old one going on.
    EXPECT_EQ(take_journal(), (Lines{"3 Planet begins Shot2", "3 Shot2 begins Planet"}));

    const engine::ObjectId gone = second.id();
    scene().destroy(second);
    t.step();  // frame 4 frees it
    EXPECT_FALSE(physics().ray_cast(vec3(2.4f, 10, 0), vec3(0, -1, 0), 100.0f)) << "a freed volume is out of Bullet";
    physics().detect_contacts();
    const std::vector<engine::Contact> contacts = physics().take_contacts();
    ASSERT_EQ(contacts.size(), 2u) << "the survivor's end is still reported";
    EXPECT_EQ(contacts[0].self, planet.id());
    EXPECT_EQ(contacts[0].other, gone);
    EXPECT_FALSE(contacts[0].begins);
    EXPECT_EQ(contacts[1].self, gone);
    EXPECT_EQ(physics().overlapping_pairs(), 0u);
}

TEST_F(PhysicsTest, PickSurfaceVolumesNeverMakeContacts) {
    box("Surface", vec3(0), vec3(50, 0.5f, 50), engine::layers::pick_surface);
    box("Surface overlay", vec3(0), vec3(10, 0.5f, 10), engine::layers::pick_surface);
    sphere("Planet", vec3(0), 2.0f);
    shot("Shot", vec3(-10, 0, 0), vec3(60, 0, 0));
    t.step(9);
    EXPECT_EQ(physics().overlapping_pairs(), 1u) << "only shot and planet, though both lie in the surface";
    t.step(31);
    EXPECT_EQ(journal, (Lines{"8 Planet begins Shot", "8 Shot begins Planet", "13 Planet ends Shot",
                              "13 Shot ends Planet"}));
}

TEST_F(PhysicsTest, VolumeFollowsRuntimeChangesOfScaleAndShape) {
    SceneObject& planet = sphere("Planet", vec3(0), 0.5f);
    sphere("Probe", vec3(3, 0, 0), 0.5f);
    t.step();
    EXPECT_TRUE(journal.empty());

    planet.set_local_scale(vec3(8));  // radius 4: reaches the probe
    t.step();
    EXPECT_EQ(take_journal(), (Lines{"2 Planet begins Probe", "2 Probe begins Planet"}));

    CollisionVolume& volume = planet.get<CollisionVolume>();
    volume.shape = CollisionVolume::Shape::box;  // a 4-unit cube: still touching
    volume.half_extents = vec3(0.5f);
    t.step();
    EXPECT_TRUE(journal.empty());

    volume.half_extents = vec3(0.1f, 0.5f, 0.5f);  // 0.8 units thick in x: clear of the probe
    t.step();
    EXPECT_EQ(take_journal(), (Lines{"4 Planet ends Probe", "4 Probe ends Planet"}));
}

TEST_F(PhysicsTest, BoxHeldInsideAnotherBoxOverlapsIt) {
    box("Boundary", vec3(0), vec3(30, 5, 20));
    SceneObject& crate = box("Crate", vec3(3, 0, 2), vec3(0.5f));
    crate.set_euler(vec3(0, 30, 0));
    t.step();
    EXPECT_EQ(take_journal(), (Lines{"1 Boundary begins Crate", "1 Crate begins Boundary"}));
    crate.set_position(vec3(3, 0, 21));
    t.step();
    EXPECT_EQ(take_journal(), (Lines{"2 Boundary ends Crate", "2 Crate ends Boundary"}));
}

// --- time scale --------------------------------------------------------------------------------

class FrameCounter : public engine::ComponentOf<FrameCounter> {
public:
    int frames = 0;
    void on_frame() override { ++frames; }
};

TEST_F(PhysicsTest, TimeScaleZeroStopsBodiesAndContactsWhileFrameStepsGoOn) {
    SceneObject& planet = sphere("Planet", vec3(0), 2.0f);
    SceneObject& flying = shot("Shot", vec3(-10, 0, 0), vec3(60, 0, 0));
    FrameCounter& counter = flying.add<FrameCounter>();
    t.step(5);
    const vec3 paused_at = flying.position();

    t.services().clock.set_time_scale(0.0f);
    planet.set_position(paused_at);  // an overlap that must wait for the physics to run
    t.step(20);
    EXPECT_EQ(flying.position(), paused_at);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(counter.frames, 25);

    t.services().clock.set_time_scale(1.0f);
    t.step();
    EXPECT_EQ(journal, (Lines{"26 Planet begins Shot", "26 Shot begins Planet"}));
    EXPECT_GT(flying.position().x, paused_at.x);
}

// --- order -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ContactsComeInObjectCreationOrderWhateverTheSlotOrRegistrationOrder) {
    // Freed slots are reused last-freed first, so A, B and C get slots in the reverse order of
    // their creation.
    for (const char* name : {"Old1", "Old2", "Old3"}) scene().destroy(scene().create(name));
    t.step();
    std::vector<SceneObject*> objects;
    for (const char* name : {"A", "B", "C", "D"}) objects.push_back(&scene().create(name));
    // Volumes join the world in the reverse order of their objects' creation.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        (*it)->add<CollisionVolume>(CollisionVolume::sphere(1.0f));
        (*it)->add<test::ContactJournal>(&journal);
    }
    ASSERT_GT(objects[0]->id().index, objects[2]->id().index) << "the fixture expects reused slots";
    t.step();
    EXPECT_EQ(take_journal(),
              (Lines{"2 A begins B", "2 B begins A", "2 A begins C", "2 C begins A", "2 A begins D", "2 D begins A",
                     "2 B begins C", "2 C begins B", "2 B begins D", "2 D begins B", "2 C begins D", "2 D begins C"}));

    // C and D leave together while E arrives: the ends and begins of one detection interleave by
    // creation order too.
    objects[2]->set_position(vec3(100, 0, 0));
    objects[3]->set_position(vec3(100, 0, 0));
    sphere("E", vec3(0), 1.0f);
    t.step();
    EXPECT_EQ(take_journal(), (Lines{"3 A ends C", "3 C ends A", "3 A ends D", "3 D ends A", "3 A begins E",
                                     "3 E begins A", "3 B ends C", "3 C ends B", "3 B ends D", "3 D ends B",
                                     "3 B begins E", "3 E begins B"}));
}

// Planets, and shots cloned from a template flying through them, all writing into `journal`.
void add_swarm(test::TestEngine& t, Lines& journal, std::uint64_t seed) {
    engine::Random random(seed);
    for (int i = 0; i < 6; ++i) {
        SceneObject& planet = t.scene().create("Planet" + std::to_string(i));
        planet.set_position(vec3(random.range(-8.0f, 8.0f), 0, random.range(-8.0f, 8.0f)));
        planet.add<CollisionVolume>(CollisionVolume::sphere(random.range(0.5f, 2.0f)));
        planet.add<test::ContactJournal>(&journal);
    }
    TemplateNode node("Shot");
    node.add<CollisionVolume>(CollisionVolume::sphere(0.3f));
    node.add<RigidBody>();
    node.add<test::ContactJournal>(&journal);
    ObjectTemplate prototype(std::move(node));
    for (int i = 0; i < 40; ++i) {
        SceneObject& shot = t.scene().instantiate(prototype, vec3(random.range(-12.0f, 12.0f), 0, -12), vec3(0));
        shot.set_name("Shot" + std::to_string(i));
        shot.get<RigidBody>().velocity = vec3(random.range(-3.0f, 3.0f), 0, random.range(5.0f, 15.0f));
    }
}

// The whole contact history of a swarm is the same in every run.
Lines swarm_history(std::uint64_t seed) {
    test::TestEngine t;
    Lines journal;
    add_swarm(t, journal, seed);
    t.step(150);
    return journal;
}

TEST(Physics, ContactHistoryRepeatsExactlyFromTheSameStart) {
    const Lines first = swarm_history(7);
    EXPECT_GT(first.size(), 20u) << "the swarm should meet planets and each other";
    EXPECT_EQ(swarm_history(7), first);
}


// The swarm inside a field's box, with a second box across the field's corner: the shots leave
// both, the field is switched off and on again on the way, and a ray meets the field at the end.
// With `late_boxes` the corner is made before the shots and the field after them, and both
// volumes join the world after the shots': the field comes second in its pairs, and the corner's
// volume joins out of the order of creation.
Lines field_history(bool enclosing, bool late_boxes) {
    test::TestEngine t;
    Lines journal;
    auto give_box = [&](SceneObject& box, vec3 half_extents) {
        box.add<CollisionVolume>(CollisionVolume::box(half_extents)).encloses = enclosing;
        box.add<test::ContactJournal>(&journal);
    };
    SceneObject& corner = t.scene().create("Corner");
    corner.set_position(vec3(10, 0, 10));
    corner.set_euler(vec3(0, 30, 0));
    if (late_boxes) add_swarm(t, journal, 7);
    SceneObject& field = t.scene().create("Field");
    give_box(field, vec3(14, 4, 14));
    give_box(corner, vec3(6, 4, 6));
    if (!late_boxes) add_swarm(t, journal, 7);
    t.step(60);
    field.get<CollisionVolume>().set_enabled(false);
    t.step(10);
    field.get<CollisionVolume>().set_enabled(true);
    t.step(80);
    const auto hit = t.scene().physics().ray_cast(vec3(-13, 20, -13), vec3(0, -1, 0), 100.0f);
    journal.push_back(hit ? "ray meets " + t.scene().find(hit->object)->name() + " at " + std::to_string(hit->distance)
                          : "ray meets nothing");
    return journal;
}

TEST(Physics, EnclosingVolumeMakesTheContactsOfAnOrdinaryOne) {
    const Lines ordinary = field_history(false, false);
    EXPECT_EQ(field_history(true, false), ordinary);
    EXPECT_EQ(field_history(true, true), field_history(false, true));
    auto seen = [&](const std::string& line) { return std::find(ordinary.begin(), ordinary.end(), line) != ordinary.end(); };
    EXPECT_TRUE(seen("1 Field begins Corner"));
    EXPECT_TRUE(seen("61 Field ends Corner"));
    EXPECT_TRUE(seen("71 Field begins Corner"));
    EXPECT_TRUE(seen("ray meets Field at 16.000000"));
    const auto left = std::count_if(ordinary.begin(), ordinary.end(), [](const std::string& line) {
        return line.find("ends Field") != std::string::npos;
    });
    EXPECT_GT(left, 40) << "every shot leaves the field when it is switched off, some again later";
}

}  // namespace
