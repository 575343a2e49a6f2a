// Draw calls per frame of the window's renderer: the battle with 100 and with 10,000 trace dots
// on the field, and the full battle of the frame benchmark (1000 shots in flight, their trace
// dots, explosions, fog, power-ups). Needs a display (scripts/bench runs it under Xvfb). Prints
// one JSON object.
#include <cstdio>
#include <string>

#include "backend/sdl/gl_window.hpp"
#include "backend/sdl/renderer.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "harness/battle_field.hpp"

namespace {

constexpr int warm_up_frames = 420;

int draw_calls_of(backend::sdl::Renderer& renderer, backend::sdl::GlWindow& window, engine::Scene& scene) {
    renderer.draw(scene, window.pixels(), 0.0);
    window.swap();
    // The second frame is the steady one: every mesh is on the GPU by then.
    renderer.draw(scene, window.pixels(), 1.0 / 60.0);
    window.swap();
    return renderer.draw_calls();
}

int battle_with_dots(backend::sdl::Renderer& renderer, backend::sdl::GlWindow& window, int dots) {
    bench::BattleField field;
    engine::Scene& scene = field.scene();
    auto* catalogue = scene.find_by_name("App_Manager")->find<game::GameObjectsAllocator>();
    engine::Random random(5);
    for (int i = 0; i < dots; ++i) {
        const engine::ObjectTemplate& dot = catalogue->Traces[static_cast<std::size_t>(i) % catalogue->Traces.size()];
        const engine::vec3 at(random.range(-50.0f, 50.0f), 0.0f, random.range(-8.0f, 48.0f));
        scene.instantiate(dot, at, engine::vec3(0.0f)).set_tag("Trace");
    }
    field.step();
    return draw_calls_of(renderer, window, scene);
}

int full_battle(backend::sdl::Renderer& renderer, backend::sdl::GlWindow& window) {
    bench::BattleField field;
    for (int i = 0; i < warm_up_frames; ++i) {
        field.keep_in_flight(1000);
        field.step();
    }
    return draw_calls_of(renderer, window, field.scene());
}

}  // namespace

int main(int, char**) {
    backend::sdl::WindowSettings settings;
    settings.title = "Gravity Duel draw calls";
    auto window = backend::sdl::GlWindow::open(settings);
    if (!window) {
        std::fprintf(stderr, "draw_calls: no window: %s\n", window.error().c_str());
        return 2;
    }
    engine::Log log;
    auto renderer = backend::sdl::Renderer::create((*window)->dialect(), log);
    if (!renderer) {
        std::fprintf(stderr, "draw_calls: no renderer: %s\n", renderer.error().c_str());
        return 2;
    }
    const int few = battle_with_dots(**renderer, **window, 100);
    const int many = battle_with_dots(**renderer, **window, 10000);
    const int full = full_battle(**renderer, **window);
    std::printf("{\"dots_100\": %d, \"dots_10000\": %d, \"full_battle\": %d}\n", few, many, full);
    return 0;
}
