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

/// A mesh on the GPU: interleaved positions, normals and uvs, per-vertex colours in a buffer of
/// their own (so that changing them uploads only them), and 32-bit indices. Its vertex array has
/// the per-instance model matrix attributes enabled; the renderer points them at the frame's
/// instance data before each draw.
class GpuMesh {
public:
    /// Uploads a mesh. Fails, naming the mesh, when an index points past the last vertex
    /// (drawing it could read outside the buffers).
    static engine::Result<GpuMesh> upload(const engine::Mesh& mesh);

    /// Uploads the colours again (after colors_version changed), the driver's time into `stats`.
    void update_colors(const engine::Mesh& mesh, DrawStats& stats);

    void bind() const { glBindVertexArray(m_vertex_array.get()); }
    /// Issues one instanced draw of `instances` copies.
    void draw_instanced(GLsizei instances) const;

private:
    GpuMesh() = default;
    /// Where the colours to send are: the mesh's own when it has one a vertex, else `padded`.
    const void* color_source(const engine::Mesh& mesh, std::vector<float>& padded) const;
    void send_colors(const void* colors);

    GlVertexArray m_vertex_array;
    GlBuffer m_vertices;
    GlBuffer m_colors;
    GlBuffer m_indices;
    GLsizei m_vertex_count = 0;
    GLsizei m_index_count = 0;
    GLsizei m_color_capacity = 0;  // vertices the colour buffer holds
};

}  // namespace backend::sdl
