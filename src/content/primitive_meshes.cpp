/*
 * Computes the vertices, unit normals, texture coordinates and triangle indices of simple shapes
 * in memory. Both shapes wind their triangles counter-clockwise as seen from the side the normals
 * point to, so a change to the index order has to keep the two in agreement.
 */
#include "content/primitive_meshes.hpp"

#include <cmath>
#include <cstdint>

namespace content {

engine::MeshPtr make_sphere(std::string name, float radius, int rings, int segments) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    const float pi = 3.14159265f;
    for (int r = 0; r <= rings; ++r) {
        const float polar = pi * static_cast<float>(r) / static_cast<float>(rings);
        // The last column repeats the first one's positions with u = 1; sharing the first column
        // instead would squeeze the whole texture backwards into the last strip.
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * pi * static_cast<float>(s) / static_cast<float>(segments);
            engine::vec3 n(std::sin(polar) * std::cos(azimuth), std::cos(polar), std::sin(polar) * std::sin(azimuth));
            mesh->positions.push_back(n * radius);
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(r) / static_cast<float>(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 18 segments a row holds 19 vertices, so r = 1, s = 2 gives a = 21 and b = 40,
            // the vertex one ring below.
            const std::uint32_t a = r * row + s, b = a + row;
            mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return mesh;
}

engine::MeshPtr make_quad(std::string name, float width, float depth) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    const float x = width * 0.5f, z = depth * 0.5f;
    mesh->positions = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
    mesh->normals.assign(4, engine::vec3(0, 1, 0));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    return mesh;
}

}  // namespace content
