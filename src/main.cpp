#include <cstdio>

#include "content/scenes.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/storage/builtin_resources.hpp"

int main(int, char**) {
    engine::Engine engine;
    engine.services().resources = engine::builtin_resources();
    content::register_scenes(engine.services().scenes);
    engine.scene().load_now(content::first_scene);
    for (int i = 0; i < 5; ++i) {
        engine.services().input.begin_frame();
        engine.step();
    }
    std::printf("frame %llu\n", static_cast<unsigned long long>(engine.services().clock.frame()));
    return 0;
}
