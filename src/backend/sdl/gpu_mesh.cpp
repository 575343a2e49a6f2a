/*
 * Copies a mesh into GPU buffers and draws it many times over in one call. Positions, normals and
 * uvs share one interleaved buffer, while colours have their own so that they can be sent again
 * without the rest. A vertex array ties these to a caller's buffer of per-instance data, and must
 * be bound when drawing. The vertex and index counts taken at upload set the size of later colour
 * updates and the range of each draw.
 */
#include "backend/sdl/gpu_mesh.hpp"

#include <vector>

#include "backend/sdl/driver_time.hpp"
#include "backend/sdl/shader_program.hpp"
#include "engine/render/mesh.hpp"

namespace backend::sdl {

namespace {

// Lays out eight floats a vertex: position at 0, normal at 3, uv at 6. point_at_mesh_buffers reads
// with these same offsets, so the two change together.
std::vector<float> interleave(const engine::Mesh& mesh) {
    std::vector<float> out;
    out.reserve(mesh.positions.size() * mesh_vertex_floats);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // Missing normals and uvs read as zero: an unlit mesh needs neither.
        engine::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : engine::vec3(0.0f);
        engine::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::vec2(0.0f);
        const engine::vec3& p = mesh.positions[i];
        out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    return out;
}

// Gives one colour per position: missing ones take the default Color, surplus ones are left out.
std::vector<float> color_data(const engine::Mesh& mesh) {
    std::vector<float> out;
    out.reserve(mesh.positions.size() * 4);
    const auto& colors = mesh.colors();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        engine::Color c = i < colors.size() ? colors[i] : engine::Color{};
        out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
    return out;
}

// Stride and offset count floats and become bytes here: 8 and 3 turn into 32 and 12. GL records
// the buffer bound to GL_ARRAY_BUFFER at this call, so the right one must be bound first.
void attribute_pointer(GLuint location, GLint size, GLsizei stride_floats, GLsizei offset_floats) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride_floats * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset_floats) * sizeof(float)));
}

}  // namespace

// Writes into whichever vertex array is bound, so the caller binds its own first.
void point_at_mesh_buffers(GLuint vertices, GLuint colors, GLuint instances) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    attribute_pointer(attribute::position, 3, mesh_vertex_floats, 0);
    attribute_pointer(attribute::normal, 3, mesh_vertex_floats, 3);
    attribute_pointer(attribute::uv, 2, mesh_vertex_floats, 6);
    glBindBuffer(GL_ARRAY_BUFFER, colors);
    attribute_pointer(attribute::color, 4, 4, 0);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    // Each instance is 16 floats, spread over four consecutive locations of four: i = 2 starts at
    // float 8, byte 32 of 64. The divisor of 1 moves on once per instance instead of once per
    // vertex.
    for (GLuint i = 0; i < 4; ++i) {
        attribute_pointer(attribute::instance0 + i, 4, 16, static_cast<GLsizei>(i) * 4);
        glVertexAttribDivisor(attribute::instance0 + i, 1);
    }
}

// Indices are checked before any GL object is made, so a bad mesh costs nothing on the GPU and no
// draw reads past the vertex buffer.
engine::Result<GpuMesh> GpuMesh::upload(const engine::Mesh& mesh) {
    const std::size_t vertex_count = mesh.positions.size();
    for (std::uint32_t index : mesh.indices)
        if (index >= vertex_count)
            return engine::failure("mesh \"" + mesh.name + "\" has index " + std::to_string(index) + " but only " +
                                   std::to_string(vertex_count) + " vertices; it is not drawn");

    // Serials start at 1 and are not reused, unlike GL names, which the driver may hand out again
    // after a delete.
    static std::uint64_t uploads = 0;
    GpuMesh gpu;
    gpu.m_serial = ++uploads;
    gpu.m_vertices = make_buffer();
    gpu.m_colors = make_buffer();
    gpu.m_indices = make_buffer();
    gpu.m_vertex_count = static_cast<GLsizei>(vertex_count);
    // Whole triangles only.
    gpu.m_index_count = static_cast<GLsizei>(mesh.indices.size() / 3 * 3);

    std::vector<float> vertices = interleave(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.m_vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // Declared out here because the pointer from color_source may point into it and must stay
    // valid until the colours are sent.
    std::vector<float> padded;
    gpu.send_colors(gpu.color_source(mesh, padded));
    if (gpu.m_index_count > 0) {
        // The element buffer binding belongs to a vertex array: one for the upload alone.
        GlVertexArray upload = make_vertex_array();
        glBindVertexArray(upload.get());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.m_indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.m_index_count) * 4, mesh.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
    return gpu;
}

// The element buffer is bound while the array is, which stores it there; drawing then needs only
// the array bound.
GlVertexArray GpuMesh::vertex_array(GLuint instances) const {
    GlVertexArray array = make_vertex_array();
    glBindVertexArray(array.get());
    point_at_mesh_buffers(m_vertices.get(), m_colors.get(), instances);
    if (m_index_count > 0) glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.get());
    glBindVertexArray(0);
    return array;
}

// Avoids a copy when there is exactly one colour per vertex. The pointer belongs to the mesh or to
// `padded`, so both must outlive its use.
const void* GpuMesh::color_source(const engine::Mesh& mesh, std::vector<float>& padded) const {
    static_assert(sizeof(engine::Color) == 4 * sizeof(float), "colours are sent as they lie");
    if (mesh.colors().size() == static_cast<std::size_t>(m_vertex_count)) return mesh.colors().data();
    padded = color_data(mesh);
    return padded.data();
}

void GpuMesh::send_colors(const void* colors) {
    glBindBuffer(GL_ARRAY_BUFFER, m_colors.get());
    const auto bytes = static_cast<GLsizeiptr>(m_vertex_count) * static_cast<GLsizeiptr>(4 * sizeof(float));
    // Once storage of this size exists it is overwritten in place; 100 vertices are 1600 bytes.
    if (m_color_capacity == m_vertex_count && m_color_capacity > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, colors);
    } else {
        glBufferData(GL_ARRAY_BUFFER, bytes, colors, GL_DYNAMIC_DRAW);
        m_color_capacity = m_vertex_count;
    }
}

void GpuMesh::update_colors(const engine::Mesh& mesh, DrawStats& stats) {
    std::vector<float> padded;
    const void* colors = color_source(mesh, padded);
    // Padding is done before the timer starts, so driver_ms counts only the GL calls.
    in_driver(stats, [&] { send_colors(colors); });
}

// With an element buffer the null pointer means offset 0 in it. Without indices, each three
// vertices in order form a triangle and a remainder is dropped: 8 vertices draw 6.
void GpuMesh::draw_instanced(GLsizei instances) const {
    if (m_index_count > 0)
        glDrawElementsInstanced(GL_TRIANGLES, m_index_count, GL_UNSIGNED_INT, nullptr, instances);
    else
        glDrawArraysInstanced(GL_TRIANGLES, 0, m_vertex_count / 3 * 3, instances);
}

}  // namespace backend::sdl
