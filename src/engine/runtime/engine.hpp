#pragma once

#include <memory>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

/// The whole runtime: the services and the scene. Backends feed input, call step() at 60 Hz and
/// draw the scene between steps.
class Engine {
public:
    Engine() : m_scene(std::make_unique<Scene>(m_services)) {}

    Services& services() { return m_services; }
    Scene& scene() { return *m_scene; }

    /// One logic frame; the backend has already called input().begin_frame() and fed events.
    void step() {
        // Held by a copy: a tap may replace itself (a new battle's recorder) during the step.
        std::shared_ptr<FrameTap> tap = m_services.frame_tap;
        if (tap) tap->before_step(m_services.input);
        m_scene->step();
        if (tap) tap->after_step();
    }

private:
    Services m_services;
    std::unique_ptr<Scene> m_scene;
};

}  // namespace engine
