#pragma once

#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/storage/builtin_resources.hpp"

namespace test {

/// An engine with one empty scene "Test" loaded, stepped frame by frame with no input.
class TestEngine {
public:
    TestEngine() {
        engine.services().resources = engine::builtin_resources();
        engine.services().scenes.add("Test", [](engine::Scene&) {});
        engine.scene().load_now("Test");
    }

    engine::Scene& scene() { return engine.scene(); }
    engine::Services& services() { return engine.services(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.services().input.begin_frame();
            engine.step();
        }
    }

    engine::Engine engine;
};

}  // namespace test
