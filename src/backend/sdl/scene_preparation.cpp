#include "backend/sdl/scene_preparation.hpp"

#include <algorithm>
#include <chrono>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"

namespace backend::sdl {

namespace {

/// The lazy textures not painted yet that `scene` shows now, each once.
std::vector<engine::TexturePtr> unpainted_textures(engine::Scene& scene) {
    std::vector<engine::TexturePtr> found;
    auto add = [&](const engine::TexturePtr& texture) {
        if (texture && !texture->painted() && std::find(found.begin(), found.end(), texture) == found.end())
            found.push_back(texture);
    };
    auto add_material = [&](const engine::MaterialPtr& material) {
        if (material)
            for (const auto& slot : material->textures) add(slot.second);
    };
    add_material(scene.render_settings().sky);
    for (engine::SceneObject* object : scene.objects())
        for (const auto& component : object->components()) {
            const engine::Component* c = component.get();
            if (c->is<engine::MeshRenderer>()) add_material(static_cast<const engine::MeshRenderer*>(c)->material);
            else if (c->is<engine::Image>()) add(static_cast<const engine::Image*>(c)->texture);
        }
    return found;
}

}  // namespace

ScenePreparation::~ScenePreparation() { join(); }

bool ScenePreparation::started(const engine::Scene& scene) { return scene.frames_since_load() > 0; }

void ScenePreparation::begin(engine::Scene& scene) {
    join();
    m_prepared_load = scene.loads();
    m_waiting = unpainted_textures(scene);
#ifdef __EMSCRIPTEN__
    // The page has no threads: its textures are painted here, before its first frame is shown.
    for (const engine::TexturePtr& texture : m_waiting) texture->ensure_painted();
#else
    for (const engine::TexturePtr& texture : m_waiting)
        m_painting.push_back(std::async(std::launch::async, [texture] { texture->ensure_painted(); }));
#endif
}

bool ScenePreparation::ready(engine::Scene& scene) {
    if (!started(scene)) return false;
    if (m_prepared_load != scene.loads()) begin(scene);
    return std::all_of(m_waiting.begin(), m_waiting.end(), [](const engine::TexturePtr& t) { return t->painted(); });
}

bool ScenePreparation::take_rehearsal(engine::Scene& scene) {
    if (!started(scene)) return false;
    if (m_prepared_load != scene.loads()) begin(scene);
    if (m_rehearsed_load == m_prepared_load) return false;
    m_rehearsed_load = m_prepared_load;
    return true;
}

void ScenePreparation::finish(engine::Scene& scene) {
    if (!started(scene)) return;
    if (m_prepared_load != scene.loads()) begin(scene);
    // Painting is once per texture whoever asks: this thread takes those not begun yet.
    for (const engine::TexturePtr& texture : m_waiting) texture->ensure_painted();
    join();
}

void ScenePreparation::join() {
    for (std::future<void>& painting : m_painting) painting.get();
    m_painting.clear();
    m_waiting.clear();
}

}  // namespace backend::sdl
