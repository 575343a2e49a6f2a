#include "backend/sdl/quad_batch.hpp"

#include "backend/sdl/driver_time.hpp"

#include "backend/sdl/shader_program.hpp"

namespace backend::sdl {

namespace {

// clip position 4, uv 2, colour 4, rect 4, radius 1
constexpr GLsizei floats_per_vertex = 15;

void pointer(GLuint location, GLint size, GLsizei offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, floats_per_vertex * static_cast<GLsizei>(sizeof(float)),
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset) * sizeof(float)));
}

}  // namespace

QuadBatch::QuadBatch() : m_vertex_array(make_vertex_array()), m_buffer(make_buffer()) {
    glBindVertexArray(m_vertex_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.get());
    pointer(attribute::position, 4, 0);
    pointer(attribute::uv, 2, 4);
    pointer(attribute::color, 4, 6);
    pointer(attribute::instance0, 4, 10);
    pointer(attribute::instance1, 1, 14);
    glBindVertexArray(0);
}

void QuadBatch::add(GLuint texture, const std::array<engine::vec4, 4>& corners, engine::vec4 uv,
                    engine::Color color, engine::vec2 half_size, float radius) {
    const engine::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    const engine::vec2 local[4] = {{-half_size.x, -half_size.y},
                                   {half_size.x, -half_size.y},
                                   {half_size.x, half_size.y},
                                   {-half_size.x, half_size.y}};
    auto first = static_cast<GLint>(m_vertices.size() / floats_per_vertex);
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        const engine::vec4& p = corners[static_cast<std::size_t>(corner)];
        m_vertices.insert(m_vertices.end(), {p.x, p.y, p.z, p.w, uvs[corner].x, uvs[corner].y, color.r, color.g,
                                             color.b, color.a, local[corner].x, local[corner].y, half_size.x,
                                             half_size.y, radius});
    }
    if (!m_runs.empty() && m_runs.back().texture == texture)
        m_runs.back().count += 6;
    else
        m_runs.push_back(Run{texture, first, 6});
}

void QuadBatch::flush(DrawStats& stats) {
    if (m_vertices.empty()) return;
    glBindVertexArray(m_vertex_array.get());
    glBindBuffer(GL_ARRAY_BUFFER, m_buffer.get());
    std::size_t bytes = m_vertices.size() * sizeof(float);
    if (bytes > m_capacity) m_capacity = bytes * 2;
    // A fresh store each flush: the driver need not wait for the last draw that read the old one.
    in_driver(stats, [&] {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), m_vertices.data());
    });
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : m_runs) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        in_driver(stats, [&] { glDrawArrays(GL_TRIANGLES, run.first, run.count); });
        ++stats.draw_calls;
    }
    m_vertices.clear();
    m_runs.clear();
    glBindVertexArray(0);
}

}  // namespace backend::sdl
