#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/gl_objects.hpp"
#include "engine/core/result.hpp"

namespace engine {
class Mesh;
}

namespace backend::sdl {

/// Floats of a mesh vertex: position 3, normal 3, uv 2.
inline constexpr GLsizei mesh_vertex_floats = 8;

/// Points the bound vertex array at the buffers of a mesh draw: vertices of
/// `mesh_vertex_floats` in `vertices`, a colour (4 floats) each in `colors`, a model matrix
/// each instance in `instances`. Whatever a program draws is laid out so, quads too: Mesa
/// builds a program's vertex stage again for each layout it meets.
void point_at_mesh_buffers(GLuint vertices, GLuint colors, GLuint instances);

/// A mesh on the GPU: interleaved positions, normals and uvs, per-vertex colours in a buffer of
/// their own (so that changing them uploads only them), and 32-bit indices. Each buffer of
/// instances drawn with it gets a vertex array of its own, made once: pointing one vertex array
/// at another buffer before each draw changes its layout in the driver's eyes, and Mesa builds
/// its vertex stage anew for that.
class GpuMesh {
public:
    /// Uploads a mesh. Fails, naming the mesh, when an index points past the last vertex
    /// (drawing it could read outside the buffers).
    static engine::Result<GpuMesh> upload(const engine::Mesh& mesh);

    /// Uploads the colours again (after colors_version changed), the driver's time into `stats`.
    void update_colors(const engine::Mesh& mesh, DrawStats& stats);

    /// A vertex array of this mesh with its model matrices from `instances` (a mat4 each, one
    /// per instance).
    GlVertexArray vertex_array(GLuint instances) const;
    /// Tells this upload from every other, even one made where a freed one was.
    std::uint64_t serial() const { return m_serial; }
    /// Issues one instanced draw of `instances` copies, with a vertex array of this mesh bound.
    void draw_instanced(GLsizei instances) const;

private:
    GpuMesh() = default;
    /// Where the colours to send are: the mesh's own when it has one a vertex, else `padded`.
    const void* color_source(const engine::Mesh& mesh, std::vector<float>& padded) const;
    void send_colors(const void* colors);

    GlBuffer m_vertices;
    GlBuffer m_colors;
    GlBuffer m_indices;
    GLsizei m_vertex_count = 0;
    GLsizei m_index_count = 0;
    GLsizei m_color_capacity = 0;  // vertices the colour buffer holds
    std::uint64_t m_serial = 0;
};

}  // namespace backend::sdl
