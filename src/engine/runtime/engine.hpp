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
    void step() { m_scene->step(); }

private:
    Services m_services;
    std::unique_ptr<Scene> m_scene;
};

}  // namespace engine
