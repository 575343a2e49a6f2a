#include "backend/sdl/scene_preparation.hpp"

#include <algorithm>
#include <chrono>
#include <utility>

#include "backend/sdl/background_work.hpp"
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
    auto paint = [](const engine::TexturePtr& texture) {
        texture->ensure_painted();
        engine::Result<TextureLevels> levels = TextureLevels::make(*texture);
        // One that cannot be made is left to the renderer, which says why when it uploads it.
        return levels ? Painted{texture, texture->version, std::move(*levels)} : Painted{};
    };
#ifdef __EMSCRIPTEN__
    // The page has no threads: its textures are painted here, before its first frame is shown.
    for (const engine::TexturePtr& texture : m_waiting) m_painted.push_back(paint(texture));
#else
    // Each painting fills its own slot, sized before any begins.
    m_made.assign(m_waiting.size(), Painted{});
    for (std::size_t i = 0; i < m_waiting.size(); ++i)
        m_painting.push_back(start_background_work([this, i, paint] { m_made[i] = paint(m_waiting[i]); }));
#endif
}

bool ScenePreparation::ready(engine::Scene& scene) {
    if (!started(scene)) return false;
    if (m_prepared_load != scene.loads()) begin(scene);
    // Done once its levels are made too, the last part of each painting.
    return std::all_of(m_painting.begin(), m_painting.end(), [](const std::future<void>& painting) {
        return !painting.valid() || painting.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

std::vector<ScenePreparation::Painted> ScenePreparation::take_painted() {
    for (std::size_t i = 0; i < m_painting.size(); ++i)
        if (m_painting[i].valid() && m_painting[i].wait_for(std::chrono::seconds(0)) == std::future_status::ready)
            collect(i);
    return std::exchange(m_painted, {});
}

void ScenePreparation::collect(std::size_t i) {
    m_painting[i].get();
    if (m_made[i].texture) m_painted.push_back(std::move(m_made[i]));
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
    for (std::size_t i = 0; i < m_painting.size(); ++i)
        if (m_painting[i].valid()) collect(i);
    m_painting.clear();
    m_made.clear();
    m_waiting.clear();
}

}  // namespace backend::sdl
