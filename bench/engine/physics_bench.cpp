// Trigger detection as the battle needs it: many small moving spheres (shots), a few large
// ones (planets) and the box that bounds the field.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/random.hpp"
#include "engine/physics/collision_volume.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene.hpp"
#include "support/test_engine.hpp"

namespace {

using engine::vec3;

constexpr float dt = 1.0f / 60.0f;
constexpr float half_width = 50.0f;
constexpr float half_depth = 28.0f;

void BM_PhysicsDetection(benchmark::State& state) {
    const auto spheres = static_cast<int>(state.range(0));
    test::TestEngine t;
    engine::Scene& scene = t.scene();
    // The fixed seed gives every run the same planets, shots and headings, so that timings compare
    // like with like.
    engine::Random random(3);

    engine::SceneObject& boundary = scene.create("Boundary");
    boundary.add<engine::CollisionVolume>(engine::CollisionVolume::box(vec3(half_width + 6.0f, 40.0f, half_depth + 6.0f))).encloses = true;
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& planet = scene.create("Planet");
        // Centres run from x = -40 to 41 in steps of 9; with radii of at most 3, two planets reach
        // 6 at most towards each other and never overlap.
        planet.set_position(vec3(-40.0f + 9.0f * static_cast<float>(i), 0.0f, random.range(-15.0f, 15.0f)));
        planet.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(random.range(1.5f, 3.0f)));
    }
    // Kept for the whole run: the timed loop steps only the physics and neither creates nor
    // destroys objects.
    std::vector<engine::RigidBody*> bodies;
    for (int i = 0; i < spheres; ++i) {
        engine::SceneObject& shot = scene.create("Shot");
        shot.set_position(vec3(random.range(-half_width, half_width), 0.0f, random.range(-half_depth, half_depth)));
        shot.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(0.3f));
        auto& body = shot.add<engine::RigidBody>();
        const float heading = random.range(0.0f, 6.2831853f);
        // A unit direction in the field's plane times 10 to 40 units a second, at most about 0.67
        // units per step.
        body.velocity = vec3(std::cos(heading), 0.0f, std::sin(heading)) * random.range(10.0f, 40.0f);
        bodies.push_back(&body);
    }
    engine::PhysicsWorld& physics = scene.physics();
    std::size_t contacts = 0;
    for (auto _ : state) {
        physics.integrate(dt);
        physics.detect_contacts();
        contacts += physics.take_contacts().size();
        // Shots turn back at the edge of the field, so that the crowd stays inside the box.
        for (engine::RigidBody* body : bodies) {
            const vec3 p = body->position();
            // The sign is set from the side the shot is on, not flipped. At x = 50.4 a velocity of
            // 20 becomes -20 and stays -20 if the next step still finds the shot outside; a plain
            // negation would send it out again.
            if (std::abs(p.x) > half_width) body->velocity.x = -std::copysign(std::abs(body->velocity.x), p.x);
            if (std::abs(p.z) > half_depth) body->velocity.z = -std::copysign(std::abs(body->velocity.z), p.z);
        }
    }
    state.counters["contacts_per_step"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
    // Read once after the last step, unlike the contacts, which are averaged over all steps.
    state.counters["pairs"] = static_cast<double>(physics.overlapping_pairs());
}
BENCHMARK(BM_PhysicsDetection)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
