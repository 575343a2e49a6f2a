// The 3D part of a frame: what the main camera sees.
#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

#include "backend/sdl/renderer.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace backend::sdl {

namespace {

bool is_transparent(const engine::Material& material) {
    switch (material.shader) {
        case engine::ShaderKind::vertex_color:
        case engine::ShaderKind::additive: return true;
        default: return material.color.a < 1.0f;
    }
}

struct GroupKey {
    const engine::Mesh* mesh;
    const engine::Material* material;
    bool operator==(const GroupKey&) const = default;
};

struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const {
        return std::hash<const void*>()(k.mesh) * 31u ^ std::hash<const void*>()(k.material);
    }
};

void set_color(GLint location, engine::Color c) { glUniform4f(location, c.r * c.a, c.g * c.a, c.b * c.a, c.a); }

}  // namespace

void Renderer::collect(engine::Scene& scene) {
    m_items.clear();
    m_text_meshes.clear();
    m_bursts.clear();
    m_first_camera = nullptr;
    // Depth first from the roots, so an inactive parent hides its whole subtree at once.
    for (engine::SceneObject* object : scene.objects())
        if (object->parent() == nullptr) collect_object(*object);
    m_camera = nullptr;
    if (engine::SceneObject* named = scene.find_by_name("Main Camera", engine::Search::active))
        if (auto* camera = named->find<engine::Camera>(); camera != nullptr && camera->enabled()) m_camera = camera;
    if (m_camera == nullptr) m_camera = m_first_camera;
}

void Renderer::collect_object(engine::SceneObject& object) {
    if (!object.active_self()) return;
    for (const auto& component : object.components()) {
        if (component->removed() || !component->enabled()) continue;
        engine::Component* c = component.get();
        if (c->is<engine::MeshRenderer>()) {
            auto* renderer = static_cast<engine::MeshRenderer*>(c);
            if (renderer->visible && renderer->mesh && renderer->material)
                m_items.push_back(MeshItem{renderer, object.world_matrix()});
        } else if (c->is<engine::ParticleBurst>()) {
            m_bursts.push_back(static_cast<engine::ParticleBurst*>(c));
        } else if (c->is<engine::TextMesh>()) {
            auto* text = static_cast<engine::TextMesh*>(c);
            if (!text->text.empty()) {
                glm::mat4 world = object.world_matrix();
                m_text_meshes.push_back(TextMeshItem{text, engine::vec3(world[3]), glm::length(engine::vec3(world[1]))});
            }
        } else if (c->is<engine::Camera>()) {
            if (m_first_camera == nullptr) m_first_camera = static_cast<engine::Camera*>(c);
        }
    }
    for (engine::SceneObject* child : object.children()) collect_object(*child);
}

void Renderer::build_groups(const View& view) {
    m_groups.clear();
    std::unordered_map<GroupKey, std::size_t, GroupKeyHash> index;
    // Objects made together (a shot's trace dots) lie together and share their group: the
    // group of the last item is tried before the map.
    GroupKey last_key{nullptr, nullptr};
    std::size_t last_group = 0;
    for (const MeshItem& item : m_items) {
        GroupKey key{item.renderer->mesh.get(), item.renderer->material.get()};
        if (!(key == last_key)) {
            auto [it, inserted] = index.try_emplace(key, m_groups.size());
            if (inserted) {
                MeshGroup group;
                group.mesh = item.renderer->mesh;
                group.material = item.renderer->material;
                group.transparent = is_transparent(*group.material);
                m_groups.push_back(std::move(group));
            }
            last_key = key;
            last_group = it->second;
        }
        MeshGroup& group = m_groups[last_group];
        group.instances.push_back(item.world);
        if (group.transparent)
            group.depths.push_back(glm::dot(engine::vec3(item.world[3]) - view.position, view.forward));
    }
    for (MeshGroup& group : m_groups) {
        if (!group.transparent || group.instances.empty()) continue;
        group.depth = std::accumulate(group.depths.begin(), group.depths.end(), 0.0f) /
                      static_cast<float>(group.depths.size());
        // Added light comes out the same in any order: only blending over needs the sort (the
        // tens of thousands of glowing trace dots need none).
        if (group.material->shader == engine::ShaderKind::additive) continue;
        // Farthest first inside the group; groups are then ordered by their mean depth.
        std::vector<std::size_t> order(group.instances.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return group.depths[a] > group.depths[b]; });
        std::vector<glm::mat4> sorted;
        sorted.reserve(order.size());
        for (std::size_t i : order) sorted.push_back(group.instances[i]);
        group.instances = std::move(sorted);
    }
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const MeshGroup& a, const MeshGroup& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (!a.transparent) return false;
        if (a.material->draw_order != b.material->draw_order) return a.material->draw_order < b.material->draw_order;
        return a.depth > b.depth;
    });

    // Sparks go farthest burst first, so that the bursts behind a transparent mesh are one
    // range of the instance data, drawn in one call before it.
    m_sparks.clear();
    m_burst_sparks.clear();
    m_sparks_drawn = 0;
    std::vector<std::pair<float, const engine::ParticleBurst*>> bursts;
    for (const engine::ParticleBurst* burst : m_bursts)
        bursts.emplace_back(glm::dot(burst->object().position() - view.position, view.forward), burst);
    std::stable_sort(bursts.begin(), bursts.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, burst] : bursts) {
        burst_sparks(*burst, burst->object().position(), burst->age(burst->services().clock), m_sparks);
        m_burst_sparks.push_back(BurstSparks{depth, m_sparks.size()});
    }
}

void Renderer::upload_instances() {
    m_instance_data.clear();
    std::size_t floats = m_sparks.size() * 8;
    for (const MeshGroup& group : m_groups) floats += group.instances.size() * 16;
    m_instance_data.reserve(floats);
    for (MeshGroup& group : m_groups) {
        group.instance_offset = m_instance_data.size() * sizeof(float);
        for (const glm::mat4& m : group.instances) {
            const float* f = &m[0][0];
            m_instance_data.insert(m_instance_data.end(), f, f + 16);
        }
    }
    m_spark_offset = m_instance_data.size() * sizeof(float);
    for (const Spark& s : m_sparks)
        m_instance_data.insert(m_instance_data.end(), {s.position.x, s.position.y, s.position.z, s.size, s.color.r,
                                                       s.color.g, s.color.b, s.color.a});
    if (m_instance_data.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.get());
    std::size_t bytes = m_instance_data.size() * sizeof(float);
    if (bytes > m_instance_capacity) m_instance_capacity = bytes + bytes / 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instance_capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_instance_data.data());
}

void Renderer::draw_sky(engine::Scene& scene, const engine::Screen& screen) {
    const engine::MaterialPtr& sky = scene.render_settings().sky;
    if (!sky) return;
    engine::TexturePtr image = sky->texture("_DownTex");
    if (!image || image->width <= 0 || image->height <= 0) return;
    GLuint texture = gpu_texture(image);
    // The image covers the screen without being stretched: the excess is cut off evenly.
    float image_aspect = static_cast<float>(image->width) / static_cast<float>(image->height);
    float screen_aspect = screen.aspect();
    engine::vec4 uv_rect(0.0f, 0.0f, 1.0f, 1.0f);
    if (screen_aspect > image_aspect) {
        uv_rect.w = image_aspect / screen_aspect;
        uv_rect.y = (1.0f - uv_rect.w) * 0.5f;
    } else {
        uv_rect.z = screen_aspect / image_aspect;
        uv_rect.x = (1.0f - uv_rect.z) * 0.5f;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    m_sky_program.use();
    glUniform4f(m_sky_program.uniform("u_uv_rect"), uv_rect.x, uv_rect.y, uv_rect.z, uv_rect.w);
    set_color(m_sky_program.uniform("u_color"), sky->color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(m_empty_vertex_array.get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.draw_calls;
}

void Renderer::draw_meshes(engine::Scene& scene, const View& view, bool transparent) {
    const engine::RenderSettings& settings = scene.render_settings();
    for (ShaderProgram* program : {&m_lit_program, &m_unlit_program}) {
        program->use();
        glUniformMatrix4fv(program->uniform("u_view_projection"), 1, GL_FALSE, &view.view_projection[0][0]);
        glUniform1i(program->uniform("u_opaque"), transparent ? 0 : 1);
    }
    m_lit_program.use();
    engine::vec3 light = settings.light_direction;
    glUniform3f(m_lit_program.uniform("u_light_direction"), light.x, light.y, light.z);
    glUniform3f(m_lit_program.uniform("u_light_color"), settings.light_color.r, settings.light_color.g,
                settings.light_color.b);
    glUniform3f(m_lit_program.uniform("u_ambient"), settings.ambient.r, settings.ambient.g, settings.ambient.b);
    glUniform3f(m_lit_program.uniform("u_camera_position"), view.position.x, view.position.y, view.position.z);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    for (const MeshGroup& group : m_groups) {
        if (group.transparent != transparent || group.instances.empty()) continue;
        const GpuMesh* mesh = gpu_mesh(group.mesh);
        if (mesh == nullptr) continue;
        if (transparent) draw_sparks_beyond(group.depth, view);
        const engine::Material& material = *group.material;
        const ShaderProgram& program = material.shader == engine::ShaderKind::lit ? m_lit_program : m_unlit_program;
        program.use();
        set_color(program.uniform("u_color"), material.color);
        glUniform3f(program.uniform("u_emission"), material.emission.x, material.emission.y, material.emission.z);
        if (&program == &m_lit_program) glUniform1f(program.uniform("u_shininess"), material.shininess);
        if (transparent) {
            if (material.shader == engine::ShaderKind::additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glBindTexture(GL_TEXTURE_2D, gpu_texture(material.texture("_MainTex")));
        mesh->bind();
        glBindBuffer(GL_ARRAY_BUFFER, m_instances.get());
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(attribute::instance0 + i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                                  reinterpret_cast<const void*>(group.instance_offset + i * 4 * sizeof(float)));
        mesh->draw_instanced(static_cast<GLsizei>(group.instances.size()));
        ++m_stats.draw_calls;
        m_stats.mesh_instances += static_cast<int>(group.instances.size());
    }
    if (transparent) draw_sparks_beyond(-std::numeric_limits<float>::infinity(), view);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_sparks_beyond(float depth, const View& view) {
    std::size_t end = m_sparks_drawn;
    for (const BurstSparks& b : m_burst_sparks)
        if (b.end > end && b.depth > depth) end = b.end;
    if (end == m_sparks_drawn) return;
    const std::size_t first = m_sparks_drawn;
    m_sparks_drawn = end;
    // Sparks glow over the solid world: a shot bursts on a planet's surface, and half of its
    // sparks would otherwise vanish inside the planet. What must cover a burst (the fog) is
    // transparent and drawn after it, in depth order.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    m_particle_program.use();
    glUniformMatrix4fv(m_particle_program.uniform("u_view_projection"), 1, GL_FALSE, &view.view_projection[0][0]);
    glUniform3f(m_particle_program.uniform("u_camera_right"), view.right.x, view.right.y, view.right.z);
    glUniform3f(m_particle_program.uniform("u_camera_up"), view.up.x, view.up.y, view.up.z);
    glBindVertexArray(m_particle_vertex_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.get());
    constexpr GLsizei stride = 8 * sizeof(float);
    const std::size_t offset = m_spark_offset + first * stride;
    glVertexAttribPointer(attribute::instance0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    glVertexAttribPointer(attribute::instance1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + 4 * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first));
    ++m_stats.draw_calls;
    m_stats.particles += static_cast<int>(end - first);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::draw_text_meshes(const View& view, const engine::Screen& screen) {
    if (m_text_meshes.empty()) return;
    const float tan_half = std::tan(glm::radians(view.field_of_view) * 0.5f);
    for (const TextMeshItem& item : m_text_meshes) {
        float depth = glm::dot(item.position - view.position, view.forward);
        if (depth <= 0.0f) continue;
        float world_height = item.text->character_size * item.scale;
        // Rendered at the size it appears on the screen, so it is as sharp as a widget's text.
        float pixels = world_height / (2.0f * depth * tan_half) * static_cast<float>(screen.height);
        int line_height = std::clamp(static_cast<int>(std::lround(pixels)), 6, 256);
        const GpuTexture* texture =
            m_texts.get(item.text->text, line_height, false, engine::TextAlign::center, m_frame);
        if (texture == nullptr) continue;
        float world_per_pixel = world_height / static_cast<float>(line_height);
        engine::vec3 half_x = view.right * (static_cast<float>(texture->width()) * world_per_pixel * 0.5f);
        engine::vec3 half_y = view.up * (static_cast<float>(texture->height()) * world_per_pixel * 0.5f);
        const engine::vec3 c = item.position;
        std::array<engine::vec4, 4> corners = {
            view.view_projection * engine::vec4(c - half_x + half_y, 1.0f),
            view.view_projection * engine::vec4(c + half_x + half_y, 1.0f),
            view.view_projection * engine::vec4(c + half_x - half_y, 1.0f),
            view.view_projection * engine::vec4(c - half_x - half_y, 1.0f)};
        m_quads->add(texture->id(), corners, engine::vec4(0.0f, 0.0f, 1.0f, 1.0f), item.text->color);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_quad_program.use();
    m_quads->flush(m_stats);
    glDepthMask(GL_TRUE);
}

}  // namespace backend::sdl
