#pragma once

#include <array>
#include <vector>

#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/gl_objects.hpp"
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace backend::sdl {

/// Textured, tinted quads (widgets, texts, 3D texts) streamed into one buffer and drawn in as
/// few calls as the textures allow: consecutive quads with the same texture share a call.
/// Corners are given in clip space, so the same batch serves pixels on the screen and
/// billboards in the scene.
class QuadBatch {
public:
    QuadBatch();

    /// Corners in clip space, top left, top right, bottom right, bottom left. `uv` is the image
    /// rectangle (left, top, right, bottom; t = 0 at the image's top). `half_size` and
    /// `radius` (pixels) round the corners; radius 0 keeps them sharp.
    void add(GLuint texture, const std::array<engine::vec4, 4>& corners, engine::vec4 uv, engine::Color color,
             engine::vec2 half_size = engine::vec2(0.0f), float radius = 0.0f);
    /// Draws everything added since the last flush with the bound program and blend state.
    void flush(DrawStats& stats);
    bool empty() const { return m_vertices.empty(); }

private:
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
    };
    GlVertexArray m_vertex_array;
    GlBuffer m_buffer;
    std::vector<float> m_vertices;
    std::vector<Run> m_runs;
    std::size_t m_capacity = 0;  // bytes the buffer holds
};

}  // namespace backend::sdl
