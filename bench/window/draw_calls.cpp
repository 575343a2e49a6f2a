// The window's renderer in real battles: draw calls per frame and the renderer's own processor
// time per frame, with no trace dots, with 100 and 10,000 on the field, and in the full battle of
// the frame benchmark (1000 shots in flight, their trace dots, explosions, fog, power-ups). Needs
// a display (scripts/bench runs it under Xvfb). Prints one JSON object.
//
// The renderer's own time is that of this thread in Renderer::draw less the time inside the GL
// calls that make the driver work (draws, clears, uploads; DrawStats::driver_ms): under Mesa's
// software renderer those do the GPU's work on this thread. The whole time is printed beside it.
// glFinish after each frame keeps the driver's drawing from spilling into the next frame's count.
// The battle plays a frame between the timed draws, so that each draw has a frame's changes to
// take in (shots moving, trace dots dropped and expiring), as in the game.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "backend/sdl/gl.hpp"
#include "backend/sdl/gl_window.hpp"
#include "backend/sdl/process_clock.hpp"
#include "backend/sdl/renderer.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "harness/battle_field.hpp"

namespace {

constexpr int warm_up_frames = 420;
constexpr int timed_frames = 40;

struct DrawCost {
    int draw_calls = 0;
    double own_ms = 0.0;    // median over the timed frames
    double whole_ms = 0.0;  // median over the timed frames
    std::size_t objects = 0;
};

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

template <class PlayFrame>
DrawCost cost_of(backend::sdl::Renderer& renderer, backend::sdl::GlWindow& window, engine::Scene& scene,
                 PlayFrame play_frame) {
    renderer.draw(scene, window.pixels(), 0.0);
    window.swap();
    // The second frame is the steady one: every mesh is on the GPU by then.
    renderer.draw(scene, window.pixels(), 1.0 / 60.0);
    window.swap();
    DrawCost cost;
    cost.draw_calls = renderer.draw_calls();
    cost.objects = scene.objects().size();
    std::vector<double> own;
    std::vector<double> whole;
    for (int i = 0; i < timed_frames; ++i) {
        play_frame();
        glFinish();
        const double before = backend::sdl::thread_cpu_ms();
        renderer.draw(scene, window.pixels(), static_cast<double>(i + 2) / 60.0);
        whole.push_back(backend::sdl::thread_cpu_ms() - before);
        own.push_back(whole.back() - renderer.stats().driver_ms);
        window.swap();
    }
    cost.own_ms = median(own);
    cost.whole_ms = median(whole);
    return cost;
}

DrawCost battle_with_dots(backend::sdl::Renderer& renderer, backend::sdl::GlWindow& window, int dots) {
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
    return cost_of(renderer, window, scene, [&] { field.step(); });
}

DrawCost full_battle(backend::sdl::Renderer& renderer, backend::sdl::GlWindow& window) {
    bench::BattleField field;
    for (int i = 0; i < warm_up_frames; ++i) {
        field.keep_in_flight(1000);
        field.step();
    }
    return cost_of(renderer, window, field.scene(), [&] {
        field.keep_in_flight(1000);
        field.step();
    });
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
    const DrawCost none = battle_with_dots(**renderer, **window, 0);
    const DrawCost few = battle_with_dots(**renderer, **window, 100);
    const DrawCost many = battle_with_dots(**renderer, **window, 10000);
    const DrawCost full = full_battle(**renderer, **window);
    std::printf("{\"dots_100\": %d, \"dots_10000\": %d, \"full_battle\": %d, \"cpu_ms_dots_0\": %.3f, "
                "\"cpu_ms_dots_10000\": %.3f, \"cpu_ms_full_battle\": %.3f, \"whole_ms_dots_0\": %.3f, "
                "\"whole_ms_dots_10000\": %.3f, \"whole_ms_full_battle\": %.3f, \"objects_full_battle\": %zu}\n",
                few.draw_calls, many.draw_calls, full.draw_calls, none.own_ms, many.own_ms, full.own_ms, none.whole_ms,
                many.whole_ms, full.whole_ms, full.objects);
    return 0;
}
