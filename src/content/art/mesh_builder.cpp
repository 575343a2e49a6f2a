/*
 * Grows a triangle mesh in four arrays and copies them out as an engine::Mesh. Positions, normals
 * and texture coordinates run in parallel, so one index picks all three, and each run of three
 * indices forms a triangle. The facing-out methods only settle the corner order and end in
 * flat_triangle, which makes the vertices. build leaves the builder as it was.
 */
#include "content/art/mesh_builder.hpp"

#include "engine/core/assert.hpp"

namespace content::art {

using engine::vec2;
using engine::vec3;

std::uint32_t MeshBuilder::vertex(vec3 position, vec3 normal, vec2 uv) {
    m_positions.push_back(position);
    m_normals.push_back(normal);
    m_uvs.push_back(uv);
    return static_cast<std::uint32_t>(m_positions.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m_indices.insert(m_indices.end(), {a, b, c});
}

// With a scale of 4, p.x = 2 gives u = 1 and p.z = 2 gives v = 0, while the origin lands on (0.5,
// 0.5).
vec2 MeshBuilder::planar_uv(vec3 p) const { return {p.x / m_uv_scale + 0.5f, 0.5f - p.z / m_uv_scale}; }

void MeshBuilder::flat_triangle(vec3 a, vec3 b, vec3 c) {
    vec3 n = glm::cross(b - a, c - a);
    float length = glm::length(n);
    if (length < 1e-8f) return;  // a sliver adds nothing but a broken normal
    n /= length;
    std::uint32_t first = vertex(a, n, planar_uv(a));
    vertex(b, n, planar_uv(b));
    vertex(c, n, planar_uv(c));
    triangle(first, first + 1, first + 2);
}

void MeshBuilder::flat_triangle_facing_out(vec3 a, vec3 b, vec3 c, vec3 inside) {
    vec3 n = glm::cross(b - a, c - a);
    vec3 centre = (a + b + c) / 3.0f;
    // Only the sign matters, so n needs no normalising. Negative means the front looks towards
    // inside, and swapping b and c turns it; zero keeps the given order.
    if (glm::dot(n, centre - inside) < 0.0f)
        flat_triangle(a, c, b);
    else
        flat_triangle(a, b, c);
}

void MeshBuilder::flat_quad_facing_out(vec3 a, vec3 b, vec3 c, vec3 d, vec3 inside) {
    flat_triangle_facing_out(a, b, c, inside);
    flat_triangle_facing_out(a, c, d, inside);
}

void MeshBuilder::flat_polygon_facing_out(std::span<const vec3> corners, vec3 inside) {
    // Five corners give triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three give none.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        flat_triangle_facing_out(corners[0], corners[i], corners[i + 1], inside);
}

void MeshBuilder::append(const MeshBuilder& other) {
    // Taken before the insertions change the size: with 10 vertices here, index 3 of other becomes
    // 13.
    auto offset = static_cast<std::uint32_t>(m_positions.size());
    m_positions.insert(m_positions.end(), other.m_positions.begin(), other.m_positions.end());
    m_normals.insert(m_normals.end(), other.m_normals.begin(), other.m_normals.end());
    m_uvs.insert(m_uvs.end(), other.m_uvs.begin(), other.m_uvs.end());
    for (std::uint32_t i : other.m_indices) m_indices.push_back(i + offset);
}

engine::MeshPtr MeshBuilder::build(std::string name, const glm::mat3& frame) const {
    ENGINE_ASSERT(glm::determinant(frame) > 0.0f, "a mirroring frame would turn every face inside out");
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(name);
    mesh->positions.reserve(m_positions.size());
    mesh->normals.reserve(m_normals.size());
    for (vec3 p : m_positions) mesh->positions.push_back(frame * p);
    // A rotation is its own inverse transpose, so normals can go through the same matrix as
    // positions.
    for (vec3 n : m_normals) mesh->normals.push_back(glm::normalize(frame * n));
    mesh->uvs = m_uvs;
    mesh->indices = m_indices;
    return mesh;
}

}  // namespace content::art
