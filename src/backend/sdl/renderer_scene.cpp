// The 3D part of a frame: what the main camera sees.
#include <algorithm>
#include <limits>
#include <numeric>

#include "backend/sdl/renderer.hpp"
#include "backend/sdl/driver_time.hpp"
#include "engine/core/clock.hpp"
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

void set_color(GLint location, engine::Color c) { glUniform4f(location, c.r * c.a, c.g * c.a, c.b * c.a, c.a); }

}  // namespace

void Renderer::collect(engine::Scene& scene) {
    m_lists.update(scene);
    m_camera = nullptr;
    if (engine::SceneObject* named = scene.find_by_name("Main Camera", engine::Search::active))
        if (auto* camera = named->find<engine::Camera>(); camera != nullptr && camera->enabled()) m_camera = camera;
    if (m_camera == nullptr) m_camera = m_lists.first_camera();
    m_text_meshes.clear();
    for (const engine::TextMesh* text : m_lists.text_meshes()) {
        if (text->text.empty()) continue;
        glm::mat4 world = text->object().world_matrix();
        m_text_meshes.push_back(TextMeshItem{text, engine::vec3(world[3]), glm::length(engine::vec3(world[1]))});
    }
}

void Renderer::build_groups(const View& view) {
    m_groups.clear();
    for (const std::unique_ptr<RenderLists::Group>& owned : m_lists.groups()) {
        RenderLists::Group& group = *owned;
        if (group.instances.empty()) continue;
        MeshGroup drawn;
        drawn.lists = &group;
        drawn.transparent = is_transparent(*group.material);
        group.sorted_each_frame = drawn.transparent && group.material->shader != engine::ShaderKind::additive;
        if (drawn.transparent) {
            const engine::vec3 mean(group.position_sum / static_cast<double>(group.instances.size()));
            drawn.depth = glm::dot(mean - view.position, view.forward);
        }
        m_groups.push_back(drawn);
    }
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const MeshGroup& a, const MeshGroup& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (!a.transparent) return false;
        if (a.lists->material->draw_order != b.lists->material->draw_order)
            return a.lists->material->draw_order < b.lists->material->draw_order;
        return a.depth > b.depth;
    });

    place_sparks(view);
}

void Renderer::place_sparks(const View& view) {
    // A burst's sparks go in before the first mesh blended over what is behind that is nearer
    // than the burst, or after every transparent mesh: so fog hides the bursts under it. Added
    // light comes out the same in any order, so where they fall among the additive meshes does
    // not matter, nor their order among themselves.
    m_spark_bounds.clear();
    for (const MeshGroup& drawn : m_groups)
        if (drawn.lists->sorted_each_frame) m_spark_bounds.push_back(drawn.depth);
    const int last_bin = static_cast<int>(m_spark_bounds.size());
    SparkBuffers& sparks = m_lists.sparks();
    for (RenderLists::Burst& burst : m_lists.bursts()) {
        const float depth = glm::dot(burst.origin - view.position, view.forward);
        int bin = 0;
        while (bin < last_bin && !(depth > m_spark_bounds[static_cast<std::size_t>(bin)])) ++bin;
        if (burst.sparks.lane < 0)
            sparks.write(*burst.burst, burst.origin, bin, burst.sparks);
        else if (sparks.bin_of(burst.sparks) != bin)
            sparks.move(burst.sparks, bin);
    }
    // Bursts die in the order they were born in each lane, so those before the first still
    // shown are gone: the draw starts there.
    m_spark_firsts.assign(static_cast<std::size_t>(sparks.lanes()), std::numeric_limits<std::uint32_t>::max());
    for (const RenderLists::Burst& burst : m_lists.bursts()) {
        const SparkBuffers::Place& place = burst.sparks;
        std::uint32_t& first = m_spark_firsts[static_cast<std::size_t>(place.lane)];
        if (place.count > 0 && place.shown_until > m_spark_frame) first = std::min(first, place.start);
    }
    for (int lane = 0; lane < sparks.lanes(); ++lane)
        if (sparks.sparse(lane)) {
            m_lists.compact_sparks(lane);
            m_spark_firsts[static_cast<std::size_t>(lane)] = 0;
        }
    m_next_spark_bin = 0;
}

void Renderer::sort_blended_groups(const View& view) {
    // Blending over needs the farthest first; added light comes out the same in any order, so
    // the tens of thousands of glowing trace dots need no sort.
    for (const MeshGroup& drawn : m_groups) {
        RenderLists::Group& group = *drawn.lists;
        if (!group.sorted_each_frame) continue;
        m_depths.clear();
        for (const glm::mat4& world : group.instances)
            m_depths.push_back(glm::dot(engine::vec3(world[3]) - view.position, view.forward));
        m_order.resize(group.instances.size());
        std::iota(m_order.begin(), m_order.end(), std::size_t{0});
        std::stable_sort(m_order.begin(), m_order.end(),
                         [&](std::size_t a, std::size_t b) { return m_depths[a] > m_depths[b]; });
        m_sorted.clear();
        for (std::size_t i : m_order) m_sorted.push_back(group.instances[i]);
        m_lists.upload_whole(group, m_sorted, m_stats);
    }
}

void Renderer::upload_instances(const View& view) {
    m_lists.upload(m_stats);
    sort_blended_groups(view);
    m_lists.sparks().upload(m_stats);
}

void Renderer::draw_sky(engine::Scene& scene, const engine::Screen& screen) {
    const engine::MaterialPtr& sky = scene.render_settings().sky;
    if (!sky) return;
    engine::TexturePtr image = sky->texture("_DownTex");
    if (!image || image->width <= 0 || image->height <= 0) return;
    GLuint texture = gpu_texture(image, *m_whites.flat);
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
    // Drawn as the widgets are, so that the driver's shader variant for them serves the sky
    // too. The image is opaque: blended over the clear colour, it covers it.
    use_flat_quads();
    const std::array<engine::vec3, 4> screen_corners = {engine::vec3(-1.0f, 1.0f, 0.0f), engine::vec3(1.0f, 1.0f, 0.0f),
                                                        engine::vec3(1.0f, -1.0f, 0.0f), engine::vec3(-1.0f, -1.0f, 0.0f)};
    const engine::vec4 uv(uv_rect.x, uv_rect.y, uv_rect.x + uv_rect.z, uv_rect.y + uv_rect.w);
    m_quads->add(texture, screen_corners, uv, sky->color);
    m_quads->flush(m_stats);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_meshes(engine::Scene& scene, const View& view, bool transparent) {
    const engine::RenderSettings& settings = scene.render_settings();
    const ShaderProgram& lit = m_mesh_program;
    lit.use();
    glUniformMatrix4fv(lit.uniform("u_view_projection"), 1, GL_FALSE, &view.view_projection[0][0]);
    glUniform1i(lit.uniform("u_opaque"), transparent ? 0 : 1);
    const GpuTexture& white = transparent ? *m_whites.sprite : *m_whites.surface;
    engine::vec3 light = settings.light_direction;
    glUniform3f(lit.uniform("u_light_direction"), light.x, light.y, light.z);
    glUniform3f(lit.uniform("u_light_color"), settings.light_color.r, settings.light_color.g, settings.light_color.b);
    glUniform3f(lit.uniform("u_ambient"), settings.ambient.r, settings.ambient.g, settings.ambient.b);
    glUniform3f(lit.uniform("u_camera_position"), view.position.x, view.position.y, view.position.z);
    if (transparent) {
        m_flat_program.use();
        glUniformMatrix4fv(m_flat_program.uniform("u_view_projection"), 1, GL_FALSE, &view.view_projection[0][0]);
        glUniform1i(m_flat_program.uniform("u_rounded"), 0);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) glEnable(GL_BLEND); else glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);

    for (const MeshGroup& drawn : m_groups) {
        if (drawn.transparent != transparent) continue;
        RenderLists::Group& group = *drawn.lists;
        if (transparent && group.sorted_each_frame) draw_spark_bin(view);
        const GpuMesh* mesh = gpu_mesh(group.mesh);
        if (mesh == nullptr) continue;
        if (group.vertex_array_mesh != mesh->serial()) {
            group.vertex_array = mesh->vertex_array(group.buffer.get());
            group.vertex_array_mesh = mesh->serial();
        }
        const engine::Material& material = *group.material;
        const bool lit_material = material.shader == engine::ShaderKind::lit;
        const bool flat = transparent && !lit_material && material.emission == engine::vec3(0.0f);
        // Sparks drawn between two groups use a program of their own.
        const ShaderProgram& program = flat ? m_flat_program : lit;
        program.use();
        glUniform1i(program.uniform("u_lit"), lit_material ? 1 : 0);
        set_color(program.uniform("u_color"), material.color);
        glUniform3f(program.uniform("u_emission"), material.emission.x, material.emission.y, material.emission.z);
        glUniform1f(program.uniform("u_shininess"), material.shininess);
        // What glows covers nothing behind it: blended over with no coverage, its light is added,
        // and every transparent mesh shares one blend state (one shader variant for the driver).
        glUniform1f(program.uniform("u_coverage"), material.shader == engine::ShaderKind::additive ? 0.0f : 1.0f);
        const GLuint texture = gpu_texture(material.texture("_MainTex"), white);
        // State changes count as the driver's too: Mesa finishes the last draw's work in them.
        in_driver(m_stats, [&] {
            if (transparent) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glBindTexture(GL_TEXTURE_2D, texture);
            glBindVertexArray(group.vertex_array.get());
            mesh->draw_instanced(static_cast<GLsizei>(group.instances.size()));
        });
        ++m_stats.draw_calls;
        m_stats.mesh_instances += static_cast<int>(group.instances.size());
    }
    if (transparent) draw_spark_bin(view);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void Renderer::draw_spark_bin(const View& view) {
    const int bin = m_next_spark_bin++;
    SparkBuffers& sparks = m_lists.sparks();
    bool ready = false;
    for (int lane = 0; lane < sparks.lanes(); ++lane) {
        const std::uint32_t first = m_spark_firsts[static_cast<std::size_t>(lane)];
        const std::uint32_t end = sparks.size(lane);
        if (sparks.lane_bin(lane) != bin || first >= end) continue;
        if (!ready) {
            // Sparks glow over the solid world: a shot bursts on a planet's surface, and half of
            // its sparks would otherwise vanish inside the planet. What must cover a burst (the
            // fog) is transparent and drawn after it, in depth order.
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
            m_particle_program.use();
            glUniformMatrix4fv(m_particle_program.uniform("u_view_projection"), 1, GL_FALSE,
                               &view.view_projection[0][0]);
            glUniform3f(m_particle_program.uniform("u_camera_right"), view.right.x, view.right.y, view.right.z);
            glUniform3f(m_particle_program.uniform("u_camera_up"), view.up.x, view.up.y, view.up.z);
            glUniform1ui(m_particle_program.uniform("u_frame"), static_cast<GLuint>(m_spark_frame));
            glUniform1f(m_particle_program.uniform("u_frame_time"), engine::frame_time);
            ready = true;
        }
        sparks.bind(lane, first, m_particle_corners.get());
        in_driver(m_stats, [&] { glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(end - first)); });
        ++m_stats.draw_calls;
        m_stats.particles += static_cast<int>(end - first);
    }
    if (!ready) return;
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
        const GpuTexture* texture = m_texts.get(item.text->text, line_height, false, engine::TextAlign::center,
                                                TextureSides::powers_of_two, m_frame);
        if (texture == nullptr) continue;
        float world_per_pixel = world_height / static_cast<float>(line_height);
        engine::vec3 half_x = view.right * (static_cast<float>(texture->width()) * world_per_pixel * 0.5f);
        engine::vec3 half_y = view.up * (static_cast<float>(texture->height()) * world_per_pixel * 0.5f);
        const engine::vec3 c = item.position;
        const std::array<engine::vec3, 4> corners = {c - half_x + half_y, c + half_x + half_y, c + half_x - half_y,
                                                     c - half_x - half_y};
        m_quads->add(texture->id(), corners, engine::vec4(0.0f, 0.0f, texture->extent_s(), texture->extent_t()),
                     item.text->color);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    use_quad_program(view.view_projection);
    m_quads->flush(m_stats);
    glDepthMask(GL_TRUE);
}

}  // namespace backend::sdl
