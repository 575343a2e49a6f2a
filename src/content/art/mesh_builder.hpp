#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace content::art {

/// Collects triangles for an engine::Mesh. Faces are counter-clockwise seen from outside, the
/// winding the renderer treats as front.
///
/// Flat faces get their own vertices with the face normal, which gives ships and power-ups
/// their faceted low-poly look; their texture coordinates are a planar projection of the
/// position (`uv_scale` units per texture repeat, seen along the model's up axis), so that a
/// tiled plating texture runs across the whole model.
class MeshBuilder {
public:
    explicit MeshBuilder(float uv_scale = 4.0f) : m_uv_scale(uv_scale) {}

    /// Adds a shared vertex and returns its index.
    std::uint32_t vertex(engine::vec3 position, engine::vec3 normal, engine::vec2 uv);
    /// Adds a triangle of shared vertices.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    /// A flat triangle, wound counter-clockwise as given.
    void flat_triangle(engine::vec3 a, engine::vec3 b, engine::vec3 c);
    /// A flat triangle whose front faces away from `inside`, whatever order its corners come in.
    void flat_triangle_facing_out(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 inside);
    /// A quad as two flat triangles (a, b, c) and (a, c, d), facing away from `inside`.
    void flat_quad_facing_out(engine::vec3 a, engine::vec3 b, engine::vec3 c, engine::vec3 d, engine::vec3 inside);
    /// A convex polygon as a fan, facing away from `inside`.
    void flat_polygon_facing_out(std::span<const engine::vec3> corners, engine::vec3 inside);

    /// Appends every triangle of `other`.
    void append(const MeshBuilder& other);

    std::size_t vertex_count() const { return m_positions.size(); }

    /// The finished mesh. `frame` maps the model's design axes (x right, y up, z forward) to the
    /// axes the game places it with; it must be a rotation.
    engine::MeshPtr build(std::string name, const glm::mat3& frame = glm::mat3(1.0f)) const;

private:
    engine::vec2 planar_uv(engine::vec3 p) const;

    float m_uv_scale;
    std::vector<engine::vec3> m_positions;
    std::vector<engine::vec3> m_normals;
    std::vector<engine::vec2> m_uvs;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace content::art
