#pragma once

#include <array>
#include <optional>
#include <vector>

#include "backend/sdl/draw_stats.hpp"
#include "backend/sdl/frame_digest.hpp"
#include "backend/sdl/gl_objects.hpp"
#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace backend::sdl {

/// Textured, tinted quads (the sky, widgets, texts, 3D texts) streamed into one buffer and
/// drawn in as few calls as the textures allow: consecutive quads with the same texture share a
/// call. They are laid out as a mesh with one instance at the origin, for the flat program that
/// also draws the unlit meshes. Corners are in whatever space the program's view-projection
/// takes to clip space, so the same batch serves the screen and billboards in the scene.
/// What is added is only drawn at the flush, so a frame's quads can be made (and compared with
/// the last frame's) before anything is drawn.
class QuadBatch {
public:
    /// A rectangle of the framebuffer, in GL's pixels (origin bottom left), outside which the
    /// quads added after it are cut off.
    struct Clip {
        GLint x, y;
        GLsizei width, height;
        bool operator==(const Clip&) const = default;
    };

    QuadBatch();

    /// Corners top left, top right, bottom right, bottom left. `uv` is the image rectangle
    /// (left, top, right, bottom; t = 0 at the image's top). `half_size` and `radius` (pixels)
    /// round the corners of a quad whose `uv` spans its whole image; radius 0 keeps them sharp.
    void add(GLuint texture, const std::array<engine::vec3, 4>& corners, engine::vec4 uv, engine::Color color,
             engine::vec2 half_size = engine::vec2(0.0f), float radius = 0.0f);
    /// Cuts off the quads added from now on at `clip`; none: nothing is cut off.
    void clip_to(std::optional<Clip> clip) { m_clip = clip; }
    /// Draws everything added since the last flush with the bound program and blend state.
    void flush(DrawStats& stats);
    /// Forgets what was added since the last flush, unseen.
    void discard();
    bool empty() const { return m_vertices.empty(); }
    /// Adds what is waiting to be drawn to `digest`.
    void add_to(FrameDigest& digest) const;

private:
    struct Run {
        GLuint texture;
        GLint first;
        GLsizei count;
        std::optional<Clip> clip;
    };
    /// A buffer refilled at each flush, `capacity` bytes large.
    struct Stream {
        GlBuffer buffer;
        std::size_t capacity = 0;
        /// Binds the buffer and fills it with `data`.
        void refill(const std::vector<float>& data);
    };
    GlVertexArray m_vertex_array;
    Stream m_vertex_stream;
    Stream m_color_stream;
    GlBuffer m_instance;
    std::vector<float> m_vertices;
    std::vector<float> m_colors;
    std::vector<Run> m_runs;
    std::optional<Clip> m_clip;
};

}  // namespace backend::sdl
