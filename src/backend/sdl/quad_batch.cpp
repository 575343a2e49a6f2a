/*
 * Collects quads on the CPU as triangles and draws them later from streamed buffers. add() appends
 * vertices and colours to two parallel arrays and either extends the last run or opens a new one;
 * flush() uploads both arrays, draws the runs in the order added and empties the batch. add_to()
 * reads the same pending data, so it has to be called before flush() or discard().
 */
#include "backend/sdl/quad_batch.hpp"

#include "backend/sdl/driver_time.hpp"
#include "backend/sdl/gpu_mesh.hpp"

namespace backend::sdl {

void QuadBatch::Stream::refill(const std::vector<float>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer.get());
    const std::size_t bytes = data.size() * sizeof(float);
    // Twice the need leaves headroom: 1000 bytes make the store 2000, so a later 1600 fits without
    // growing it. It never shrinks.
    if (bytes > capacity) capacity = bytes * 2;
    // A fresh store each flush: the driver need not wait for the last draw that read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

QuadBatch::QuadBatch()
    : m_vertex_array(make_vertex_array()), m_vertex_stream{make_buffer()}, m_color_stream{make_buffer()},
      m_instance(make_buffer()) {
    const glm::mat4 identity(1.0f);
    glBindBuffer(GL_ARRAY_BUFFER, m_instance.get());
    glBufferData(GL_ARRAY_BUFFER, sizeof(identity), &identity[0][0], GL_STATIC_DRAW);
    glBindVertexArray(m_vertex_array.get());
    point_at_mesh_buffers(m_vertex_stream.buffer.get(), m_color_stream.buffer.get(), m_instance.get());
    glBindVertexArray(0);
}

void QuadBatch::add(GLuint texture, const std::array<engine::vec3, 4>& corners, engine::vec4 uv,
                    engine::Color color, engine::vec2 half_size, float radius) {
    // Meshes' uvs count t from the bottom, as the flat program reads them.
    const engine::vec2 uvs[4] = {{uv.x, 1.0f - uv.y}, {uv.z, 1.0f - uv.y}, {uv.z, 1.0f - uv.w}, {uv.x, 1.0f - uv.w}};
    // Taken before the vertices go in: with 12 already stored, this quad starts at vertex 12.
    auto first = static_cast<GLint>(m_vertices.size() / mesh_vertex_floats);
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        const engine::vec3& p = corners[static_cast<std::size_t>(corner)];
        const engine::vec2& t = uvs[corner];
        m_vertices.insert(m_vertices.end(), {p.x, p.y, p.z, half_size.x, half_size.y, radius, t.x, t.y});
        m_colors.insert(m_colors.end(), {color.r, color.g, color.b, color.a});
    }
    // Only the last run can grow, which keeps drawing in the order added: textures A, B, A make
    // three runs.
    if (!m_runs.empty() && m_runs.back().texture == texture && m_runs.back().clip == m_clip)
        m_runs.back().count += 6;
    else
        m_runs.push_back(Run{texture, first, 6, m_clip});
}

void QuadBatch::flush(DrawStats& stats) {
    if (m_vertices.empty()) return;
    glBindVertexArray(m_vertex_array.get());
    in_driver(stats, [&] {
        m_vertex_stream.refill(m_vertices);
        m_color_stream.refill(m_colors);
    });
    glActiveTexture(GL_TEXTURE0);
    // No clip at first, which takes the scissor test to be off on entry; the state is then touched
    // only where a run's clip differs from the one before.
    std::optional<Clip> clipped;
    for (const Run& run : m_runs) {
        if (run.clip != clipped) {
            if (run.clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(run.clip->x, run.clip->y, run.clip->width, run.clip->height);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            clipped = run.clip;
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        in_driver(stats, [&] { glDrawArraysInstanced(GL_TRIANGLES, run.first, run.count, 1); });
        ++stats.draw_calls;
    }
    if (clipped) glDisable(GL_SCISSOR_TEST);
    // Resets the clip too, so quads added after this start uncut.
    discard();
    glBindVertexArray(0);
}

void QuadBatch::discard() {
    m_vertices.clear();
    m_colors.clear();
    m_runs.clear();
    m_clip.reset();
}

void QuadBatch::add_to(FrameDigest& digest) const {
    digest.add_span(std::span(m_vertices));
    digest.add_span(std::span(m_colors));
    for (const Run& run : m_runs) {
        digest.add(run.texture);
        digest.add(run.first);
        digest.add(run.count);
        // Stands for no clip in the digest; no usable clip equals it, as glScissor rejects
        // negative sizes.
        const Clip clip = run.clip.value_or(Clip{-1, -1, -1, -1});
        digest.add(clip.x);
        digest.add(clip.y);
        digest.add(clip.width);
        digest.add(clip.height);
    }
}

}  // namespace backend::sdl
