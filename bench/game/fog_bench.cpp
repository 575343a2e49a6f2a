// FogOfWarManager::ChangeAlpha as the frame step calls it: one circle of a shot (radius 5) or a
// ship (radius 10) at random places on the battle's fog plane. The figure is how many vertices a
// call looks at for each vertex that lies inside its circle, on a closed fog (where the call has
// the most to do). Times are of the calling thread's processor.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/fog_plane.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "game/combat/go_bullet_plasma.hpp"
#include "game/fog/fog_of_war_manager.hpp"
#include "harness/frame_stats.hpp"
#include "support/test_engine.hpp"

namespace {

constexpr int places = 256;

void BM_FogChangeAlpha(benchmark::State& state) {
    const bool ship = state.range(0) == 10;
    const bool closed = state.range(1) == 1;
    const float radius = static_cast<float>(state.range(0));
    test::TestEngine t;
    engine::Scene& scene = t.scene();
    engine::SceneObject& camera = scene.create("Main Camera");
    content::build_fog_of_war(scene, camera);
    auto& fog = camera.get<game::FogOfWarManager>();
    // The first frame closes the fog and lets the clock pass the time shots wait for.
    t.step();

    engine::SceneObject& mover = scene.create(ship ? "Spaceship" : "Bullet_Plasma");
    if (ship) {
        mover.set_tag("Spaceship_Playable_1");
    } else {
        mover.set_tag("Bullet_Plasma");
        mover.add<game::GO_Bullet_Plasma>().Shooting_Player = 1;
    }

    // Places over the field the camera shows, with the vertices inside each circle counted by
    // looking at every vertex once, ahead of the timed calls.
    engine::Random random(11);
    std::vector<engine::vec3> at(places);
    std::vector<std::size_t> inside(places, 0);
    for (int k = 0; k < places; ++k) {
        at[k] = engine::vec3(random.range(-50.0f, 50.0f), 0.0f, random.range(-8.0f, 48.0f));
        for (std::size_t i = 0; i < fog.vertex_count(); ++i) {
            const engine::vec3 v = fog.vertex_world(i);
            const float dx = v.x - at[k].x, dz = v.z - at[k].z;
            if (dx * dx + dz * dz < radius * radius) ++inside[k];
        }
    }

    std::size_t visited = 0;
    std::size_t within = 0;
    int k = 0;
    for (auto _ : state) {
        // A closed fog each time, so that every call does the whole work of a first visit.
        if (closed) fog.Initialize();
        mover.set_position(at[k]);
        const double began = bench::thread_seconds();
        // With no ship on the field, the frame step makes exactly the one call for the mover.
        fog.on_frame();
        state.SetIterationTime(bench::thread_seconds() - began);
        visited += fog.last_visited();
        within += inside[k];
        k = (k + 1) % places;
    }
    state.counters["visited_per_inside"] = within > 0 ? static_cast<double>(visited) / static_cast<double>(within) : 0.0;
    state.counters["vertices"] = static_cast<double>(fog.vertex_count());
}
// radius 5: a shot, 10: a ship; closed 1: every call on a closed fog, 0: on the fog as the
// calls before left it.
BENCHMARK(BM_FogChangeAlpha)
    ->ArgNames({"radius", "closed"})
    ->Args({5, 1})
    ->Args({10, 1})
    ->Args({5, 0})
    ->Iterations(4096)
    ->UseManualTime();

}  // namespace
