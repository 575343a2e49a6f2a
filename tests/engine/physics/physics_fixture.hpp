#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "support/test_engine.hpp"

namespace test {

/// Writes every trigger callback of its object into a journal as "<frame> <self> begins|ends <other>".
class ContactJournal : public engine::ComponentOf<ContactJournal> {
public:
    explicit ContactJournal(std::vector<std::string>* journal = nullptr) : lines(journal) {}
    void on_trigger_begin(engine::SceneObject& other) override { note("begins", other); }
    void on_trigger_end(engine::SceneObject& other) override { note("ends", other); }

    std::vector<std::string>* lines;

private:
    void note(const char* what, const engine::SceneObject& other) {
        lines->push_back(std::to_string(services().clock.frame()) + " " + object().name() + " " + what + " " +
                         other.name());
    }
};

/// A scene with helpers that place volumes whose objects keep a shared contact journal.
class PhysicsTest : public ::testing::Test {
protected:
    engine::SceneObject& place(const std::string& name, engine::vec3 position, const engine::CollisionVolume& volume,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = scene().create(name, parent);
        object.set_position(position);
        object.add<engine::CollisionVolume>(volume);
        object.add<ContactJournal>(&journal);
        return object;
    }
    engine::SceneObject& sphere(const std::string& name, engine::vec3 position, float radius,
                                std::uint32_t layer = engine::layers::standard) {
        return place(name, position, engine::CollisionVolume::sphere(radius, layer));
    }
    engine::SceneObject& box(const std::string& name, engine::vec3 position, engine::vec3 half_extents,
                             std::uint32_t layer = engine::layers::standard) {
        return place(name, position, engine::CollisionVolume::box(half_extents, layer));
    }
    /// A small sphere that flies at `velocity` world units per second.
    engine::SceneObject& shot(const std::string& name, engine::vec3 position, engine::vec3 velocity) {
        engine::SceneObject& object = sphere(name, position, 0.5f);
        object.add<engine::RigidBody>().velocity = velocity;
        return object;
    }

    engine::Scene& scene() { return t.scene(); }
    engine::PhysicsWorld& physics() { return t.scene().physics(); }
    /// The journal so far, emptied.
    std::vector<std::string> take_journal() { return std::exchange(journal, {}); }

    TestEngine t;
    std::vector<std::string> journal;
};

/// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param_info) const {
        return param_info.param.name;
    }
};

}  // namespace test
