// The scene's change feed: what a watcher (the renderer) is told between two looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_engine.hpp"

namespace {

using engine::ObjectChange;

// Empty on purpose: the feed should report a component being added, disabled or removed whatever
// the component does.
class Marker : public engine::ComponentOf<Marker> {};

// The changes of one take, in the order they are handed.
bool take(engine::Scene& scene, std::vector<ObjectChange>& out) {
    // Emptied first, so that the list holds one take only. The returned flag is false when the
    // changes do not tell the whole story and the watcher has to read the scene itself.
    out.clear();
    return scene.take_changes_each([&](const ObjectChange& c, const engine::SceneObject*) { out.push_back(c); });
}

// Joins the bits of all changes of one object; 0 means it was not mentioned.
std::uint8_t what_of(const std::vector<ObjectChange>& changes, engine::ObjectId id) {
    std::uint8_t what = 0;
    for (const ObjectChange& c : changes)
        if (c.id == id) what |= c.what;
    return what;
}

TEST(SceneChanges, AWatcherIsToldWhatChangedOnceAndNothingBeforeItWatched) {
    test::TestEngine game;
    engine::Scene& scene = game.scene();
    std::vector<ObjectChange> changes;
    engine::SceneObject& before = scene.create("Before");
    before.set_position(engine::vec3(1.0f));
    // Watching starts after Before was made, so the first take answers false to ask for a full
    // read, and the second answers true with an empty list.
    scene.changes().watch();
    EXPECT_FALSE(take(scene, changes)) << "what was there before watching: read it whole";
    EXPECT_TRUE(take(scene, changes));
    EXPECT_TRUE(changes.empty());

    engine::SceneObject& still = scene.create("Still");
    engine::SceneObject& mover = scene.create("Mover");
    engine::SceneObject& child = scene.create("Child", &before);
    ASSERT_TRUE(take(scene, changes));
    // Three new objects and no more: gaining a child does not report Before.
    EXPECT_EQ(changes.size(), 3u);
    for (engine::SceneObject* made : {&still, &mover, &child})
        EXPECT_NE(what_of(changes, made->id()) & ObjectChange::rebuilt, 0) << made->name();

    struct Case {
        const char* what;
        void (*apply)(engine::SceneObject&);
        std::uint8_t told;
    };
    // The rows run in order on one object and build on each other: disabling and removing need the
    // Marker that an earlier row added. The object also stays hidden from the fourth row on, and
    // its changes are still told. The 50 moves of the last row must come out as one change.
    const Case cases[] = {
        {"moved", [](engine::SceneObject& o) { o.set_local_position(engine::vec3(2.0f)); }, ObjectChange::moved},
        {"turned", [](engine::SceneObject& o) { o.set_euler(engine::vec3(0.0f, 30.0f, 0.0f)); }, ObjectChange::moved},
        {"scaled", [](engine::SceneObject& o) { o.set_local_scale(engine::vec3(3.0f)); }, ObjectChange::moved},
        {"hidden", [](engine::SceneObject& o) { o.set_active(false); }, ObjectChange::rebuilt},
        {"given a component", [](engine::SceneObject& o) { o.add<Marker>(); }, ObjectChange::rebuilt},
        {"component disabled", [](engine::SceneObject& o) { o.get<Marker>().set_enabled(false); },
         ObjectChange::rebuilt},
        {"component removed", [](engine::SceneObject& o) { o.remove(o.get<Marker>()); }, ObjectChange::rebuilt},
        {"moved often", [](engine::SceneObject& o) {
             for (int i = 0; i < 50; ++i) o.set_position(engine::vec3(static_cast<float>(i)));
         }, ObjectChange::moved},
    };
    for (const Case& c : cases) {
        c.apply(mover);
        ASSERT_TRUE(take(scene, changes)) << c.what;
        ASSERT_EQ(changes.size(), 1u) << c.what << ": once, and only the object that changed";
        EXPECT_EQ(changes[0].id, mover.id()) << c.what;
        EXPECT_EQ(changes[0].what, c.told) << c.what;
    }

    // Gone objects are told too; the watcher finds them no more.
    const engine::ObjectId parent = before.id();
    // Ids are copied while the objects live, because the references dangle once the step has freed
    // them.
    const engine::ObjectId gone_child = child.id();
    scene.destroy(before);
    game.step();
    ASSERT_TRUE(take(scene, changes));
    for (engine::ObjectId id : {parent, gone_child}) {
        EXPECT_NE(what_of(changes, id), 0);
        EXPECT_EQ(scene.find(id), nullptr);
    }

    // Handed one at a time, each change comes with its object, or with none when it is gone.
    engine::SceneObject& made = scene.create("Made");
    // Only asks for the destruction; the step carries it out at the end of the frame, so the take
    // comes after it.
    scene.destroy(mover);
    game.step();
    std::vector<ObjectChange> handed;
    ASSERT_TRUE(scene.take_changes_each([&](const ObjectChange& c, engine::SceneObject* object) {
        handed.push_back(c);
        EXPECT_EQ(object, c.id == made.id() ? &made : nullptr);
    }));
    // One change for the new Made and one for the destroyed Mover, the latter handed over with a
    // null object.
    EXPECT_EQ(handed.size(), 2u);
    ASSERT_TRUE(take(scene, changes));
    EXPECT_TRUE(changes.empty()) << "taken once";
}

TEST(SceneChanges, AnUnwatchedSceneKeepsNoList) {
    test::TestEngine game;
    engine::Scene& scene = game.scene();
    for (int i = 0; i < 100; ++i) scene.create("Dot").set_position(engine::vec3(static_cast<float>(i)));
    game.step();
    std::vector<ObjectChange> changes;
    scene.changes().watch();
    // The 100 objects made and moved before watching are not replayed; the false answer stands in
    // for them.
    EXPECT_FALSE(take(scene, changes));
    EXPECT_TRUE(changes.empty());
}

}  // namespace
