/*
 * Supplies simple meshes, materials and colours for objects that need no art of their own. The two
 * meshes are built on the first call and then handed out again, while a material is made afresh
 * for each call, so changing a material affects one holder but changing a mesh affects all of
 * them.
 */
#include "content/templates/plain_shapes.hpp"

#include "content/templates/planet_template.hpp"

namespace content {

engine::MeshPtr plain_sphere() {
    static const engine::MeshPtr mesh = make_sphere_mesh(1.0f, 12, 20);
    return mesh;
}

engine::MeshPtr plain_box() {
    static const engine::MeshPtr mesh = [] {
        auto m = std::make_shared<engine::Mesh>();
        m->name = "Plain_Box";
        const engine::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {1.0f, -1.0f}) {
                const engine::vec3 n = axes[axis] * side;
                // Turning u along with n keeps u × v equal to n on both sides, so the corners run
                // counter-clockwise seen from outside. For the -x face, u is -y and v is +z, whose
                // cross product is -x.
                const engine::vec3 u = axes[(axis + 1) % 3] * side;
                const engine::vec3 v = axes[(axis + 2) % 3];
                // Each face has four vertices of its own, because corners shared between faces
                // would need three different normals; that makes 24 vertices and 36 indices.
                const auto base = static_cast<std::uint32_t>(m->positions.size());
                for (const auto& corner : {engine::vec2(-1, -1), engine::vec2(1, -1), engine::vec2(1, 1), engine::vec2(-1, 1)}) {
                    m->positions.push_back(0.5f * (n + u * corner.x + v * corner.y));
                    m->normals.push_back(n);
                    m->uvs.push_back(corner * 0.5f + 0.5f);
                }
                m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            }
        return m;
    }();
    return mesh;
}

engine::MaterialPtr plain_material(const std::string& name, engine::Color color, bool glow) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->shader = glow ? engine::ShaderKind::additive : engine::ShaderKind::lit;
    material->color = color;
    // A lit material also gives off a quarter of its own colour, so it does not go fully black in
    // shadow: a red of 0.8 emits 0.2.
    if (!glow) material->emission = engine::vec3(color.r, color.g, color.b) * 0.25f;
    return material;
}

engine::Color color_of(const std::string& html) {
    return engine::parse_html_color(html).value_or(engine::Color{});
}

}  // namespace content
