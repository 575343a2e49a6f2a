#include "backend/sdl/renderer.hpp"

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "backend/sdl/background_work.hpp"
#include "backend/sdl/driver_time.hpp"
#include "backend/sdl/shader_sources.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace backend::sdl {

Renderer::Renderer(GlDialect dialect, engine::Log& log) : m_dialect(dialect), m_log(log), m_rasterizer(log), m_texts(m_rasterizer) {}

Renderer::~Renderer() = default;

engine::Result<std::unique_ptr<Renderer>> Renderer::create(GlDialect dialect, engine::Log& log) {
    std::unique_ptr<Renderer> renderer(new Renderer(dialect, log));
    if (engine::Status built = renderer->build_programs(); !built) return engine::failure(built.error());
    return renderer;
}

engine::Status Renderer::build_programs() {
    struct Build {
        ShaderProgram* target;
        const char* name;
        std::string_view vertex;
        std::string_view fragment;
        std::string_view defines;
    };
    const Build builds[] = {
        {&m_mesh_program, "meshes", shaders::mesh_vertex, shaders::mesh_fragment, {}},
        {&m_particle_program, "particles", shaders::particle_vertex, shaders::particle_fragment, {}},
        {&m_flat_program, "flat", shaders::flat_vertex, shaders::flat_fragment, {}},
    };
    for (const Build& b : builds) {
        auto program = ShaderProgram::build(b.name, m_dialect, b.vertex, b.fragment, b.defines);
        if (!program) return engine::failure(program.error());
        *b.target = std::move(*program);
        b.target->use();
        glUniform1i(b.target->uniform("u_texture"), 0);
    }
    glUseProgram(0);

    m_particle_corners = make_buffer();
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, m_particle_corners.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    m_whites.surface = GpuTexture::upload_rgba(white, 4, 4, TextureSampling{true, true});
    m_whites.sprite = GpuTexture::upload_rgba(white, 4, 4, TextureSampling{false, true});
    m_whites.flat = GpuTexture::upload_rgba(std::span(white).first(3 * 3 * 4), 3, 3, TextureSampling{false, true});
    m_quads = std::make_unique<QuadBatch>();
    m_widget_quads = std::make_unique<QuadBatch>();
    GD_GL_CHECK("building the renderer", m_log);
    return engine::success();
}

const GpuMesh* Renderer::gpu_mesh(const engine::MeshPtr& mesh) {
    auto& entry = m_meshes.touch(mesh, m_frame);
    if (entry.version != mesh->geometry_version()) {
        entry.gpu.reset();
        auto uploaded = in_driver(m_stats, [&] { return GpuMesh::upload(*mesh); });
        if (uploaded)
            entry.gpu = std::move(*uploaded);
        else
            m_log.error("renderer: " + uploaded.error());
        entry.version = mesh->geometry_version();
        entry.second_version = mesh->colors_version();
        ++m_stats.uploads;
    } else if (entry.second_version != mesh->colors_version()) {
        if (entry.gpu) entry.gpu->update_colors(*mesh, m_stats);
        entry.second_version = mesh->colors_version();
        ++m_stats.uploads;
    }
    return entry.gpu ? &*entry.gpu : nullptr;
}

GLuint Renderer::gpu_texture(const engine::TexturePtr& texture, const GpuTexture& white) {
    if (!texture) return white.id();
    if (m_rehearsing && !texture->painted()) return stand_in(*texture);
    auto& entry = m_textures.touch(texture, m_frame);
    if (entry.version != texture->version) {
        entry.gpu.reset();
        // A lazy texture is painted here, the first time a frame shows it.
        texture->ensure_painted();
        auto uploaded = in_driver(m_stats, [&] { return upload(texture); });
        if (uploaded)
            entry.gpu = std::move(*uploaded);
        else
            m_log.error("renderer: " + uploaded.error());
        entry.version = texture->version;
        ++m_stats.uploads;
    }
    return entry.gpu && !entry.gpu->plain_white() ? entry.gpu->id() : white.id();
}

void Renderer::adopt_levels(const engine::TexturePtr& texture, std::uint32_t version, TextureLevels levels) {
    m_adopted.insert_or_assign(texture.get(), AdoptedLevels{texture, version, std::move(levels), m_frame});
}

engine::Result<GpuTexture> Renderer::upload(const engine::TexturePtr& texture) {
    auto adopted = m_adopted.find(texture.get());
    if (adopted == m_adopted.end()) return GpuTexture::upload(*texture);
    // Another texture may have been born at a freed one's address.
    const bool same = adopted->second.texture.lock() == texture && adopted->second.version == texture->version;
    engine::Result<GpuTexture> uploaded =
        same ? engine::Result<GpuTexture>(GpuTexture::upload(adopted->second.levels)) : GpuTexture::upload(*texture);
    m_adopted.erase(adopted);
    return uploaded;
}

GLuint Renderer::stand_in(const engine::Texture& texture) {
    auto power_of_two = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const bool wide = power_of_two(texture.width);
    const bool tall = power_of_two(texture.height);
    std::optional<GpuTexture>& made = m_stand_ins[(texture.repeat ? 4u : 0u) + (wide ? 2u : 0u) + (tall ? 1u : 0u)];
    if (!made) {
        const int width = wide ? 2 : 3;
        const int height = tall ? 2 : 3;
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        made = GpuTexture::upload_rgba(pixels, width, height, TextureSampling{texture.repeat, true});
    }
    return made->id();
}

void Renderer::rehearse(engine::Scene& scene, const engine::Screen& screen, double real_seconds) {
    m_rehearsing = true;
    // What the scene shows later goes first: the scene's own draw then leaves the lists its own.
    rehearse_shown_later(scene.render_settings().shown_later, screen, real_seconds);
    draw(scene, screen, real_seconds);
    m_rehearsing = false;
    m_last_digest.reset();
}

void Renderer::rehearse_shown_later(const std::vector<engine::ObjectTemplate>& shown_later,
                                    const engine::Screen& screen, double real_seconds) {
    if (shown_later.empty()) return;
    // A stage of its own, with services of its own: what these objects draw from the random
    // source or play as they are made touches nothing of the game's, and nothing of them stays.
    engine::Services services;
    engine::Scene stage(services);
    stage.create("Main Camera").add<engine::Camera>();
    for (const engine::ObjectTemplate& shown : shown_later)
        stage.instantiate(shown, engine::vec3(0.0f, 0.0f, 20.0f), engine::vec3(0.0f));
    draw(stage, screen, real_seconds);
}

void Renderer::clear_frame(engine::Scene& scene) {
    const engine::Color clear = scene.render_settings().clear_color;
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Drawing in software, a clear is a pass over the whole framebuffer (at 1920×1080 with four
    // samples a pixel, 33 MB a frame), and an opaque sky overwrites every pixel of it anyway. A
    // tiling GPU (the GLES targets) clears its tiles for nothing, but would load the last frame
    // into them instead.
    const bool overwritten = m_dialect == GlDialect::desktop_330 && !m_rehearsing && sky_covers_screen(scene);
    in_driver(m_stats, [&] { glClear(overwritten ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
}

bool Renderer::sky_covers_screen(engine::Scene& scene) {
    const engine::MaterialPtr& sky = scene.render_settings().sky;
    if (!sky || sky->color.a < 1.0f) return false;
    const engine::TexturePtr image = sky->texture("_DownTex");
    if (!image || image->width <= 0 || image->height <= 0) return false;
    gpu_texture(image, *m_whites.flat);  // uploaded now if it is new
    const auto& entry = m_textures.touch(image, m_frame);
    return entry.gpu && entry.gpu->opaque();
}

void Renderer::paint_waiting_textures(engine::Scene& scene, bool meshes_shown) {
    std::vector<engine::Texture*> waiting;
    auto wait_for = [&](const engine::TexturePtr& texture) {
        if (texture && !texture->painted() && std::find(waiting.begin(), waiting.end(), texture.get()) == waiting.end())
            waiting.push_back(texture.get());
    };
    if (const engine::MaterialPtr& sky = scene.render_settings().sky) wait_for(sky->texture("_DownTex"));
    if (meshes_shown)
        for (const MeshGroup& group : m_groups)
            for (const auto& slot : group.lists->material->textures) wait_for(slot.second);
    // One is painted where it is uploaded.
    if (waiting.size() < 2) return;
#ifdef __EMSCRIPTEN__
    // The page has no threads: the browser would need cross-origin isolation for them.
    for (engine::Texture* texture : waiting) texture->ensure_painted();
#else
    std::vector<std::future<void>> helpers;
    for (std::size_t i = 1; i < waiting.size(); ++i)
        helpers.push_back(start_background_work([texture = waiting[i]] { texture->ensure_painted(); }));
    waiting.front()->ensure_painted();
    for (std::future<void>& helper : helpers) helper.get();
#endif
}

bool Renderer::draw(engine::Scene& scene, const engine::Screen& screen, double real_seconds, Redraw redraw) {
    ++m_frame;
    m_stats = DrawStats{};
    const std::size_t texts_before = m_texts.made();
    // Asked before the lists take the changes in.
    const engine::SceneChanges& feed = scene.changes();
    const bool objects_changed = feed.serial() != m_last_scene_serial || feed.pending();
    m_last_scene_serial = feed.serial();

    collect(scene);
    m_spark_frame = scene.services().clock.frame();
    View view;
    if (m_camera != nullptr) {
        const engine::SceneObject& eye = m_camera->object();
        engine::quat rotation = eye.rotation();
        view.view_projection = m_camera->projection_matrix(screen.aspect()) * m_camera->view_matrix();
        view.position = eye.position();
        view.forward = rotation * engine::vec3(0, 0, 1);
        view.right = rotation * engine::vec3(1, 0, 0);
        view.up = rotation * engine::vec3(0, 1, 0);
        view.field_of_view = m_camera->vertical_field_of_view(screen.aspect());
        build_groups(view);
    }
    make_widgets(scene, screen, real_seconds);
    // What was uploaded or made for this frame is new; were it a freed texture's name again,
    // the digest would not tell.
    // Sparks move on every frame, and the last of them leave a frame without them to draw.
    const bool sparks = sparks_shown();
    const bool surely_new = objects_changed || sparks || m_last_drew_sparks || m_stats.uploads > 0 ||
                            m_texts.made() != texts_before;
    const std::uint64_t digest = digest_frame(scene, screen, view);
    if (redraw == Redraw::when_changed && !surely_new && digest == m_last_digest) {
        m_widget_quads->discard();
        // Counted in frames shown, the caches do not forget what the screen still shows.
        --m_frame;
        return false;
    }
    m_last_digest = digest;
    m_last_drew_sparks = sparks;

    if (m_rehearsing)
        glViewport(0, 0, 1, 1);
    else
        glViewport(0, 0, screen.width, screen.height);
    glDisable(GL_CULL_FACE);
    if (!m_rehearsing) paint_waiting_textures(scene, m_camera != nullptr);

    clear_frame(scene);
    draw_sky(scene, screen);
    GD_GL_CHECK("the sky", m_log);
    if (m_camera != nullptr) {
        upload_instances(view);
        draw_meshes(scene, view, false);
        GD_GL_CHECK("opaque meshes", m_log);
        draw_meshes(scene, view, true);
        GD_GL_CHECK("transparent meshes and particles", m_log);
        draw_text_meshes(view, screen);
        GD_GL_CHECK("3D texts", m_log);
    }
    draw_widgets();
    GD_GL_CHECK("widgets", m_log);

    m_stats.uploads += static_cast<int>(m_texts.made() - texts_before);
    if (m_frame % m_sweep_every == 0) {
        m_meshes.evict(m_frame, m_max_idle);
        m_textures.evict(m_frame, m_max_idle);
        m_texts.evict(m_frame, m_max_idle);
        // Levels of a texture no frame has shown (its scene went first) are not kept for ever.
        std::erase_if(m_adopted, [&](const auto& item) {
            return item.second.texture.expired() || m_frame - item.second.frame > m_max_idle;
        });
    }
    if (m_stats.draw_calls != m_logged_draw_calls) {
        m_log.debug("renderer: " + std::to_string(m_stats.draw_calls) + " draw calls, " +
                    std::to_string(m_stats.mesh_instances) + " mesh instances, " +
                    std::to_string(m_stats.particles) + " particles, " + std::to_string(m_stats.widgets) +
                    " widgets");
        m_logged_draw_calls = m_stats.draw_calls;
    }
    return true;
}

}  // namespace backend::sdl
