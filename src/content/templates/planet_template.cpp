/*
 * Generates a sphere mesh and wraps it, or a mesh the caller supplies, in the planet template.
 * Vertices are laid out ring by ring from the +y pole to the -y pole, and the index loop relies on
 * that order. The template keeps the tag, planet component and collision volume on the root and
 * the drawn mesh on a child.
 */
#include "content/templates/planet_template.hpp"

#include <cmath>

#include "engine/physics/collision_volume.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace content {

engine::MeshPtr make_sphere_mesh(float radius, int rings, int segments) {
    constexpr float pi = 3.14159265358979f;
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Planet_Sphere";
    for (int r = 0; r <= rings; ++r) {
        float polar = pi * static_cast<float>(r) / static_cast<float>(rings);
        // Runs to segments inclusive: the last column lies where the first does but has u = 1
        // instead of 0. Sharing one column would squeeze the whole texture backwards into the last
        // segment.
        for (int s = 0; s <= segments; ++s) {
            float azimuth = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            engine::vec3 normal(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            mesh->positions.push_back(normal * radius);
            mesh->normals.push_back(normal);
            mesh->uvs.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                                   1.0f - static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // a is a vertex on ring r and b the one below it on the next ring. With 24 segments a
            // row is 25 long, so r = 1, s = 2 gives a = 27 and b = 52. In the first and last bands
            // one triangle of each pair collapses at the pole.
            std::uint32_t a = r * row + s;
            std::uint32_t b = a + row;
            // Counter-clockwise seen from outside.
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    return mesh;
}

engine::ObjectTemplate make_planet_template(engine::MeshPtr sphere_mesh, engine::MaterialPtr material) {
    if (!sphere_mesh) sphere_mesh = make_sphere_mesh(planet_model_radius);
    if (!material) {
        material = std::make_shared<engine::Material>();
        material->name = "Planet_Default";
    }
    engine::TemplateNode root("Planet");
    // Tagged already in the template so a planet is found the moment it is placed; its start
    // step sets the same tag.
    root.tag = game::GO_Obstacle_Planet::tag;
    root.add<game::GO_Obstacle_Planet>();
    // The volume keeps planet_model_radius whatever mesh was passed in, so a custom mesh must have
    // that radius for hits to match what is drawn.
    root.add<engine::CollisionVolume>(engine::CollisionVolume::sphere(planet_model_radius));
    engine::TemplateNode& model = root.add_child("Model");
    model.add<engine::MeshRenderer>(std::move(sphere_mesh), std::move(material));
    return engine::ObjectTemplate(std::move(root));
}

}  // namespace content
