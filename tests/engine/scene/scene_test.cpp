/*
 * Steps a test engine frame by frame and checks the life of objects and components, lookups, scene
 * loads, the clock and transforms. Components that write to a shared Journal make the order of
 * creation, start and frame steps visible. Objects are created at once, but destruction and loads
 * wait for the end of the frame, so tests step between asking and checking. Refs are held across
 * such steps because they read absent once their target is gone, where a plain reference would
 * dangle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::ObjectTemplate;
using engine::Ref;
using engine::SceneObject;
using engine::TemplateNode;
using engine::vec3;

// Records the order of its own steps into a shared journal.
struct Journal {
    // One entry per step in the form "object:step", such as "A:start".
    std::vector<std::string> entries;
};

class Probe : public engine::ComponentOf<Probe> {
public:
    // The journal may be null, as it is for the Probe in a template; note then writes nothing and
    // only the counters tell what ran.
    explicit Probe(Journal* j = nullptr) : journal(j) {}
    Journal* journal;
    int starts = 0;
    int frames = 0;
    // Does nothing itself; it shows whether a value set on a template reaches the clone.
    int setting = 0;

    void on_create() override { note("create"); }
    void on_start() override {
        ++starts;
        note("start");
    }
    void on_frame() override {
        ++frames;
        note("frame");
    }

private:
    void note(const char* what) {
        if (journal) journal->entries.push_back(object().name() + ":" + what);
    }
};

// Clones a template once, in its first frame step.
class Spawner : public engine::ComponentOf<Spawner> {
public:
    ObjectTemplate prototype;
    Ref<SceneObject> spawned;
    void on_frame() override {
        // The Ref doubles as the "already cloned" flag, so the clone has to stay alive for this to
        // happen only once. The two vectors are the clone's position and its euler angles in
        // degrees.
        if (!spawned) spawned = &scene().instantiate(prototype, vec3(1, 2, 3), vec3(0, 90, 0));
    }
};

TEST(Scene, StartStepRunsOnceBeforeTheFirstFrameStep) {
    test::TestEngine t;
    Journal journal;
    t.scene().create("A").add<Probe>(&journal);
    t.step(3);
    // "A:create" is written while the component is being added, before any step. The start then
    // comes in the first step, followed by a frame entry for each of the three.
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"A:create", "A:start", "A:frame", "A:frame", "A:frame"}));
}

TEST(Scene, ObjectClonedDuringAFrameStartsInTheNext) {
    test::TestEngine t;
    TemplateNode node("Clone");
    node.add<Probe>().setting = 7;
    auto& spawner = t.scene().create("Spawner").add<Spawner>();
    spawner.prototype = ObjectTemplate(std::move(node));

    t.step();  // the spawner starts, and clones in its frame step
    ASSERT_TRUE(spawner.spawned);
    Probe& probe = spawner.spawned->get<Probe>();
    EXPECT_EQ(probe.setting, 7) << "settings are copied from the template";
    // The clone exists and can be read, but it was made too late in the frame to be started. Its
    // start and first frame step both come in the next one.
    EXPECT_EQ(probe.starts, 0);
    EXPECT_EQ(spawner.spawned->position(), vec3(1, 2, 3));
    EXPECT_NEAR(spawner.spawned->euler().y, 90.0f, 1e-3f);

    t.step();
    EXPECT_EQ(probe.starts, 1);
    EXPECT_EQ(probe.frames, 1);
}

TEST(Scene, DestroyedObjectStaysFoundUntilEndOfFrameThenHandlesReadAbsent) {
    test::TestEngine t;
    SceneObject& doomed = t.scene().create("Doomed");
    doomed.set_tag("Bullet_Plasma");
    SceneObject& child = t.scene().create("Child", &doomed);
    Ref<SceneObject> handle = &doomed;
    // The Ref points to a component of the child, so it tests that destroying a parent reaches the
    // components of its children as well.
    Ref<Probe> probe = &child.add<Probe>();

    t.scene().destroy(doomed);
    t.scene().destroy(doomed);  // harmless
    EXPECT_EQ(t.scene().find_by_name("Doomed"), &doomed);
    EXPECT_EQ(t.scene().find_by_tag("Bullet_Plasma"), &doomed);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(probe);

    t.step();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probe) << "children go with their parent";
    EXPECT_EQ(t.scene().find_by_name("Doomed"), nullptr);
    EXPECT_EQ(t.scene().find_by_name("Child"), nullptr);
    EXPECT_EQ(t.scene().count_with_tag("Bullet_Plasma"), 0u);

    // The freed slot is reused under a new generation: the old handle stays absent.
    SceneObject& fresh = t.scene().create("Fresh");
    // Two slots were freed, and the first new object takes the one of Doomed. The index alone
    // would make the old handle point to Fresh; the generation tells them apart.
    EXPECT_EQ(fresh.id().index, handle.id().index);
    EXPECT_FALSE(handle);
}

TEST(Scene, RemovedComponentGetsNoStepsAndItsRefReadsAbsent) {
    test::TestEngine t;
    SceneObject& object = t.scene().create("Model");
    Probe& probe = object.add<Probe>();
    Ref<Probe> handle = &probe;
    // Removing a component takes effect at once, without a step, unlike destroying an object.
    object.remove(probe);
    EXPECT_EQ(object.find<Probe>(), nullptr);
    EXPECT_FALSE(handle);
    t.step();
    EXPECT_EQ(object.components().size(), 0u);
}

TEST(Scene, LoadKeepsOnlyObjectsMarkedToSurvive) {
    test::TestEngine t;
    // Registers the function that builds the scene; it runs only when "Next" is loaded.
    t.services().scenes.add("Next", [](engine::Scene& scene) { scene.create("Built by Next"); });
    SceneObject& kept = t.scene().create("App_Manager");
    // Is not marked itself and survives because its parent does.
    t.scene().create("Kept child", &kept);
    t.scene().keep_across_loads(kept);
    Ref<SceneObject> dropped = &t.scene().create("Dropped");

    t.scene().load("Next");
    EXPECT_TRUE(dropped) << "the load waits for the end of the frame";
    // Until the end of the frame the old scene stays the active one, with its objects still there.
    EXPECT_EQ(t.scene().active_name(), "Test");
    t.step();

    EXPECT_EQ(t.scene().active_name(), "Next");
    EXPECT_FALSE(dropped);
    EXPECT_NE(t.scene().find_by_name("App_Manager"), nullptr);
    EXPECT_NE(t.scene().find_path("App_Manager/Kept child"), nullptr);
    EXPECT_NE(t.scene().find_by_name("Built by Next"), nullptr);
}

TEST(Scene, LookupsReturnCreationOrderAndHonourActiveFlags) {
    test::TestEngine t;
    SceneObject& first = t.scene().create("Planet");
    SceneObject& second = t.scene().create("Other");
    SceneObject& third = t.scene().create("Planet");
    for (SceneObject* o : {&third, &first, &second}) o->set_tag("Obstacle_Planet");  // tagged out of order
    std::vector<SceneObject*> planets = t.scene().find_all_by_tag("Obstacle_Planet");
    EXPECT_EQ(planets, (std::vector<SceneObject*>{&first, &second, &third}));

    first.set_active(false);
    // A plain lookup also finds inactive objects, so switching the first Planet off changes
    // nothing here. Search::active skips it and goes on to the next one by creation.
    EXPECT_EQ(t.scene().find_by_name("Planet"), &first);
    EXPECT_EQ(t.scene().find_by_name("Planet", engine::Search::active), &third);

    SceneObject& panel = t.scene().create("Panel");
    SceneObject& buttons = t.scene().create("Buttons", &panel);
    SceneObject& label = t.scene().create("Label", &t.scene().create("Button_1", &buttons));
    EXPECT_EQ(t.scene().find_path("Panel/Buttons/Button_1/Label"), &label);
    // The path is relative to the panel and leaves out the panel's own name, while find_path
    // starts at a root object.
    EXPECT_EQ(panel.find_child("Buttons/Button_1/Label"), &label);
    EXPECT_EQ(t.scene().find_path("Panel/Buttons/Button_2"), nullptr);
    panel.set_active(false);
    EXPECT_FALSE(label.active_in_hierarchy());
    // The label's own flag is still on; it is skipped because an object counts as active only if
    // all its parents are.
    EXPECT_EQ(t.scene().find_path("Panel/Buttons/Button_1/Label", engine::Search::active), nullptr);
}

TEST(Scene, InactiveObjectsAndSwitchedOffComponentsGetNoSteps) {
    test::TestEngine t;
    SceneObject& parent = t.scene().create("Parent");
    Probe& under_inactive = t.scene().create("Child", &parent).add<Probe>();
    Probe& switched_off = t.scene().create("Off").add<Probe>();
    // Switched off before the first step, so that the start step is held back too and not just the
    // frame steps.
    switched_off.set_enabled(false);
    parent.set_active(false);
    t.step(2);
    EXPECT_EQ(under_inactive.starts, 0);
    EXPECT_EQ(switched_off.starts, 0);

    parent.set_active(true);
    switched_off.set_enabled(true);
    t.step();
    // The start step was delayed and not lost: it runs in the first step after the object or
    // component is switched on, and the frame step follows in that same step.
    EXPECT_EQ(under_inactive.starts, 1);
    EXPECT_EQ(switched_off.frames, 1);
}

TEST(Scene, TimeScaleZeroStopsTheClockWhileFrameStepsGoOn) {
    test::TestEngine t;
    Probe& probe = t.scene().create("A").add<Probe>();
    t.step(60);
    // A step is a sixtieth of a second, so 60 of them make one second, give or take the rounding
    // of float.
    EXPECT_NEAR(t.services().clock.time(), 1.0f, 1e-4f);
    t.services().clock.set_time_scale(0.0f);
    float frozen = t.services().clock.time();
    t.step(30);
    // Compared exactly, because a scale of 0 must add nothing at all. The frame count goes on
    // regardless: 60 + 30 = 90.
    EXPECT_EQ(t.services().clock.time(), frozen);
    EXPECT_EQ(t.services().clock.frame(), 90u);
    EXPECT_EQ(probe.frames, 90);
}

TEST(Transform, ChildFollowsParentAndEulerReadsBackAsTheEngineReports) {
    test::TestEngine t;
    SceneObject& ship = t.scene().create("Ship");
    ship.set_position(vec3(-35, 0, 21));
    ship.set_euler(vec3(90, -90, 0));
    SceneObject& muzzle = t.scene().create("Shot_Spawn", &ship);
    muzzle.set_local_position(vec3(0, -6, 0));
    // Local -y of a ship at (90, -90, h) points along heading h in the field: h = 0 is +x.
    vec3 p = muzzle.position();
    // The ship is at x = -35 and the muzzle lies 6 along +x, so it ends at -35 + 6 = -29 with y
    // and z unchanged.
    EXPECT_NEAR(p.x, -29.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 21.0f, 1e-4f);

    SceneObject& shuttle = t.scene().create("Shuttle");
    // Angles do not read back as they were set: a half turn about x equals a half turn about both
    // other axes. So (180, 30, -20) comes back as (0, 30 + 180, -20 + 180) = (0, 210, 160).
    shuttle.set_euler(vec3(180, 30, -20));
    vec3 e = shuttle.euler();
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 210.0f, 1e-3f);
    EXPECT_NEAR(e.z, 160.0f, 1e-3f);

    SceneObject& ai = t.scene().create("AI");
    ai.set_euler(vec3(0, -90, 0));
    // Angles are reported without a sign, so -90 reads as -90 + 360 = 270. Forward is +z at rest,
    // and this turn brings it to -x.
    EXPECT_NEAR(ai.euler().y, 270.0f, 1e-3f);
    EXPECT_NEAR(ai.forward().x, -1.0f, 1e-5f);
}

}  // namespace

namespace {

TEST(Scene, TimedDestructionHappensOnceTheGameClockHasPassed) {
    test::TestEngine t;
    engine::Ref<engine::SceneObject> dot = &t.scene().create("Dot");
    t.scene().destroy_after(*dot, 0.5f);
    // 29 frames are 29/60, about 0.483 seconds.
    t.step(29);
    EXPECT_TRUE(dot) << "29 frames are less than half a second";
    t.services().clock.set_time_scale(0.0f);
    t.step(100);
    EXPECT_TRUE(dot) << "a paused clock never reaches the time";
    t.services().clock.set_time_scale(1.0f);
    // The 30th frame reaches 0.5 itself, where float rounding could fall on either side; the 31st,
    // at about 0.517, is clearly past it.
    t.step(2);
    EXPECT_FALSE(dot);
}

}  // namespace

namespace {

TEST(Scene, LookupsKeepCreationOrderWhileManyObjectsOfOneTagComeAndGo) {
    test::TestEngine t;
    // One that stays ahead of all the dots, as a battle's first objects do.
    SceneObject& keeper = t.scene().create("Keeper");
    keeper.set_tag("Trace");
    std::vector<Ref<SceneObject>> dots;
    for (int i = 0; i < 3000; ++i) {
        SceneObject& dot = t.scene().create("Dot " + std::to_string(i));
        dot.set_tag("Trace");
        dots.push_back(&dot);
    }
    // The oldest go first, as trace dots do, and every third of the rest too.
    for (int i = 0; i < 3000; ++i)
        if (i < 2000 || i % 3 == 0) t.scene().destroy(*dots[static_cast<std::size_t>(i)]);
    SceneObject& late = t.scene().create("Late");
    late.set_tag("Trace");
    t.step();
    // An old object tagged now goes in its place by creation, not at the end.
    SceneObject& survivor = *dots[2002];
    // Dot 2002 outlived the clearing, since 2002 leaves 1 when divided by 3. Taking the tag away
    // and giving it back must put it between its old neighbours and not behind Late.
    survivor.set_tag("Other");
    survivor.set_tag("Trace");

    // Built by the same rule that chose what to destroy: 333 of the last 1000 dots are multiples
    // of 3, which leaves 667, and Keeper and Late make 669.
    std::vector<SceneObject*> expected{&keeper};
    for (int i = 2000; i < 3000; ++i)
        if (i % 3 != 0) expected.push_back(dots[static_cast<std::size_t>(i)].get());
    expected.push_back(&late);
    EXPECT_EQ(t.scene().find_all_by_tag("Trace"), expected);
    EXPECT_EQ(t.scene().count_with_tag("Trace"), expected.size());
    EXPECT_EQ(t.scene().find_by_tag("Trace"), expected.front());
    EXPECT_EQ(t.scene().find_by_name("Dot 1999"), nullptr);
    EXPECT_EQ(t.scene().find_by_name("Dot 2002"), &survivor);
    std::size_t visited = 0;
    t.scene().for_each_with_tag("Trace", [&](SceneObject& o) { EXPECT_EQ(&o, expected[visited++]); });
    // Catches a walk that ends early, which the comparison inside the callback would not notice.
    EXPECT_EQ(visited, expected.size());
}

// Has no frame step of its own.
class Quiet : public engine::ComponentOf<Quiet> {
public:
    explicit Quiet(Journal* j = nullptr) : journal(j) {}
    Journal* journal;
    // Writes without testing the pointer as Probe does, so a Quiet that gets started needs a
    // journal.
    void on_start() override { journal->entries.push_back(object().name() + ":start"); }
};

TEST(Scene, StepsKeepCreationOrderWhenSomeComponentsWaitOrGo) {
    test::TestEngine t;
    Journal journal;
    SceneObject& waiting = t.scene().create("Waiting");
    waiting.add<Probe>(&journal);
    waiting.set_active(false);
    t.scene().create("Quiet").add<Quiet>(&journal);
    t.scene().create("Second").add<Probe>(&journal);
    SceneObject& gone = t.scene().create("Gone");
    gone.add<Probe>(&journal);
    t.scene().destroy(gone);  // freed before it ever starts
    // Drops the "create" entries that adding the Probes wrote, leaving only what the steps do.
    journal.entries.clear();
    t.step();
    waiting.set_active(true);
    t.step();
    // Gone leaves no entry, as it was freed before starting. Waiting was created first, so once
    // active its frame step comes before that of Second, although Second started a step earlier.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Quiet:start", "Second:start", "Second:frame",
                                                         "Waiting:start", "Waiting:frame", "Second:frame"}));
}

}  // namespace
