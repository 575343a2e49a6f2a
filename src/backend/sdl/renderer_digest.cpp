// What a frame is made of, for telling whether it would look as the last one drawn. The
// objects' transforms and components come from the scene's change feed; what the feed does not
// report (materials, meshes and textures edited in place, the camera's settings, the light, the
// widgets' texts and states) is hashed here, each frame: a few hundred values against the
// whole framebuffer that drawing again would rasterize.
#include <glm/gtc/type_ptr.hpp>

#include "backend/sdl/renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace backend::sdl {

namespace {

void add_color(FrameDigest& digest, engine::Color c) {
    for (float channel : {c.r, c.g, c.b, c.a}) digest.add(channel);
}

void add_vector(FrameDigest& digest, engine::vec3 v) { digest.add_span(std::span<const float>(glm::value_ptr(v), 3)); }

void add_texture(FrameDigest& digest, const engine::TexturePtr& texture) {
    digest.add(texture.get());
    if (!texture) return;
    digest.add(texture->version);
    digest.add(texture->painted());
}

void add_material(FrameDigest& digest, const engine::Material& material) {
    digest.add(static_cast<int>(material.shader));
    add_color(digest, material.color);
    add_vector(digest, material.emission);
    digest.add(material.shininess);
    digest.add(material.draw_order);
    for (const auto& [slot, texture] : material.textures) {
        digest.add_text(slot);
        add_texture(digest, texture);
    }
}

}  // namespace

bool Renderer::sparks_shown() {
    for (const RenderLists::Burst& burst : m_lists.bursts())
        if (burst.sparks.lane < 0 || burst.sparks.shown_until > m_spark_frame) return true;
    return false;
}

std::uint64_t Renderer::digest_frame(engine::Scene& scene, const engine::Screen& screen, const View& view) const {
    FrameDigest digest;
    digest.add(screen.width);
    digest.add(screen.height);
    const engine::RenderSettings& settings = scene.render_settings();
    add_color(digest, settings.clear_color);
    add_color(digest, settings.light_color);
    add_color(digest, settings.ambient);
    add_vector(digest, settings.light_direction);
    digest.add(settings.sky.get());
    if (settings.sky) add_material(digest, *settings.sky);

    digest.add(m_camera);
    if (m_camera != nullptr) {
        digest.add_span(std::span<const float>(glm::value_ptr(view.view_projection), 16));
        add_vector(digest, view.position);
        add_vector(digest, view.right);
        add_vector(digest, view.up);
        digest.add(view.field_of_view);
        for (const MeshGroup& drawn : m_groups) {
            const RenderLists::Group& group = *drawn.lists;
            digest.add(group.mesh.get());
            digest.add(group.mesh->geometry_version());
            digest.add(group.mesh->colors_version());
            digest.add(group.instances.size());
            add_material(digest, *group.material);
        }
        for (const TextMeshItem& item : m_text_meshes) {
            digest.add_text(item.text->text);
            add_color(digest, item.text->color);
            digest.add(item.text->character_size);
            add_vector(digest, item.position);
            digest.add(item.scale);
        }
    }
    m_widget_quads->add_to(digest);
    return digest.value();
}

}  // namespace backend::sdl
