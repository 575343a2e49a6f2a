#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/runtime/engine.hpp"

namespace test {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gravity-duel-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

/// An engine with one empty scene "Test" loaded, stepped frame by frame with no input, and a
/// persistent data folder of its own.
class TestEngine {
public:
    TestEngine() {
        engine.services().resources = engine::Resources(engine::embedded_resources);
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

    TemporaryFolder data_folder;  // before the engine, so that it outlives it
    engine::Engine engine;
};

}  // namespace test
