#pragma once

#include <string>

#include "engine/runtime/engine.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "support/temp_folder.hpp"

namespace test {

/// An engine with one empty scene "Test" loaded, stepped frame by frame with no input, and a
/// persistent data folder of its own.
class TestEngine {
public:
    TestEngine() {
        engine.services().resources = engine::builtin_resources();
        engine.services().storage.set_data_folder(data_folder.path());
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

    TempFolder data_folder;  // before the engine, so that it outlives it
    engine::Engine engine;
};

}  // namespace test
